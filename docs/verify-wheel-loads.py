#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The guide's verification table worked out in exact rational arithmetic, apart from the
# program's code: the four wheel loads of each crane by the lever rule, rounded as the report
# prints them (15 significant digits; PKmin, kept as the nearest single-precision number, 7).
#
#   python3 docs/verify-wheel-loads.py            prints the table's rows as Markdown
#   python3 docs/verify-wheel-loads.py --check docs/guide.zh-CN.md
#                                                 fails unless the guide's table holds these
#                                                 cranes with these loads, digit for digit
#
# The cranes are written here as the texts a user types (tonnes, metres, wheels), so that a row
# of the table is also a run to repeat in the window.

import re
import sys
from fractions import Fraction

# Q, Qz, Qc, Qd (t), L, d (m), n: across the preset lists, the worked example first.
CRANES = [
    ("10", "20", "4", "0.3", "22.5", "1.5", "4"),
    ("3", "5", "1", "0.1", "12", "1", "4"),
    ("5", "10", "1.5", "0.2", "15", "1", "4"),
    ("15", "20", "2.5", "0.3", "18", "1.5", "4"),
    ("10", "15", "3", "0.2", "21", "1", "6"),
    ("15", "25", "3", "0.4", "27", "2", "6"),
    ("20", "30", "4.5", "0.5", "24", "1.5", "8"),
    ("20", "30", "5", "0.5", "30", "2", "8"),
]

TABLE_HEADING = "验算表"


def wheel_loads(crane):
    """PMmax, PMmin, PKmax, PKmin in kg, exactly."""
    q, qz, qc, qd = (Fraction(t) * 1000 for t in crane[:4])
    span, d = Fraction(crane[4]), Fraction(crane[5])
    n = Fraction(crane[6])
    own = (qz - qc) / n  # the crane without its trolley, on every wheel alike
    full, empty = q + qd + qc, qd + qc  # the moving load, fully loaded and empty
    near, far = (span - d) * 2 / (n * span), d * 2 / (n * span)  # one wheel's lever share
    return own + full * near, own + full * far, own + empty * near, own + empty * far


def significant(value, digits):
    """The exact value rounded half to even at that many significant digits, written plainly."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    value = abs(value)
    exponent = 0  # value = m * 10**exponent with 10**(digits-1) <= m < 10**digits
    while value >= Fraction(10) ** (digits + exponent):
        exponent += 1
    while value < Fraction(10) ** (digits - 1 + exponent):
        exponent -= 1
    scaled = round(value / Fraction(10) ** exponent)  # Fraction rounds half to even
    if scaled == 10**digits:
        scaled, exponent = scaled // 10, exponent + 1
    text = str(scaled)
    if exponent >= 0:
        return sign + text + "0" * exponent
    whole, point = text[:exponent] or "0", text[exponent:].rjust(-exponent, "0")
    point = point.rstrip("0")
    return sign + whole + ("." + point if point else "")


def nearest_single(value):
    """The IEEE 754 single-precision number nearest to the exact value (ties to even)."""
    if value == 0:
        return value
    sign, value = (-1 if value < 0 else 1), abs(value)
    exponent = 0  # 2**23 <= value / 2**exponent < 2**24
    while value / Fraction(2) ** exponent >= 2**24:
        exponent += 1
    while value / Fraction(2) ** exponent < 2**23:
        exponent -= 1
    return sign * round(value / Fraction(2) ** exponent) * Fraction(2) ** exponent


def printed(loads):
    """The loads as the report prints them: PKmin is kept in single precision, then written."""
    return [significant(v, 15) for v in loads[:3]] + [significant(nearest_single(loads[3]), 7)]


# About a unit in the last place of a double: how far the program's double arithmetic may stand
# from the exact value. A crane whose printed digits change within it is no check, since the
# program may round it either way; the test that runs the table through the program decides.
DOUBLE_SLACK = Fraction(1, 2**52)


def row_cells(crane):
    loads = wheel_loads(crane)
    low, high = (printed([v * (1 + k * DOUBLE_SLACK) for v in loads]) for k in (-1, 1))
    if low != high:
        sys.exit(f"{crane}: within rounding of a tie ({low} or {high}); choose another crane")
    return list(crane) + low


def table_rows(markdown):
    """The cells of the rows of the first table after the verification heading."""
    lines = markdown.splitlines()
    start = next((i for i, line in enumerate(lines)
                  if line.startswith("#") and TABLE_HEADING in line), None)
    if start is None:
        sys.exit(f"no heading naming {TABLE_HEADING}")
    rows, seen_table = [], False
    for line in lines[start + 1:]:
        if line.startswith("|"):
            seen_table = True
            cells = [c.strip().strip("`") for c in line.strip().strip("|").split("|")]
            if re.fullmatch(r"[0-9]+", cells[0]):
                rows.append(cells[1:])
        elif seen_table:
            break
    return rows


def main(argv):
    expected = [row_cells(crane) for crane in CRANES]
    if len(argv) == 1:
        for number, cells in enumerate(expected, 1):
            print("| " + " | ".join([str(number)] + cells) + " |")
        return 0
    if len(argv) != 3 or argv[1] != "--check":
        sys.exit(__doc__ or "usage: verify-wheel-loads.py [--check FILE]")
    with open(argv[2], encoding="utf-8") as f:
        found = table_rows(f.read())
    failures = 0
    for number, (want, got) in enumerate(zip(expected, found), 1):
        if want != got:
            print(f"row {number}: the guide has {got}, exact arithmetic gives {want}")
            failures += 1
    if len(found) != len(expected):
        print(f"the guide's table has {len(found)} rows, exact arithmetic {len(expected)}")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

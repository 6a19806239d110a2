#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The fontTools steps of make-font-subset.sh, which runs them in this order around pyftsubset:
# the shell script fetches the packages and Qt's translation; the work on characters and fonts
# is here, where it can be read and checked as Python.
#
#   font-subset.py characters --repo-root DIR --qt-translation TS --font TTC --face N
#                  --extra-sources PATHS --characters-out TXT --unicodes-out TXT CONTEXT...
#       collects the characters the program can show: the list for reviewers (CHARACTERS-OUT)
#       and the code points for pyftsubset (UNICODES-OUT). PATHS: colon-separated files or
#       folders scanned like the C++ sources; CONTEXT: the Qt translation contexts to take.
#   font-subset.py adapt FONT       makes the subset FONT the program's own font, in place
#   font-subset.py check FONT UNICODES
#                                   fails unless Qt can use FONT and it holds every code point
#                                   of UNICODES

import argparse
import math
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

# Characters written as escapes in string literals are shown just like
# literal ones.
ESCAPE_RE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def always_shown():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update("\u2212\u00B7\u2026")
    # The no-break space, which text pasted from documents and web pages often holds.
    chars.add("\u00A0")
    # Full-width forms: the layout uses full-width punctuation and users may type
    # full-width digits or letters with a Chinese input method.
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))
    chars.update("\u3000\u3001\u3002")
    # The accented letters of fontconfig's English orthography (en.orth). With them fontconfig
    # counts the font as covering English and Qt registers it for Latin; only then does Qt draw
    # Latin and Chinese runs through one font engine. Otherwise it looks the font up again for the
    # first Chinese run, through fontconfig, and gives it an engine of its own, with a glyph cache
    # of its own.
    chars.update("ÀÇÈÉÊËÏÑÔÖàçèéêëïñôö")
    return chars


def scan_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = {c for c in text if ord(c) > 0x7E}
    for m in ESCAPE_RE.finditer(text):
        cp = int(m.group(1) or m.group(2), 16)
        if cp <= 0x10FFFF:
            found.add(chr(cp))
    return found


def scan_tree(root):
    # Not the tests: what they type is not what the program shows, and the characters they
    # paste to see a box where no font has them must stay out of the font.
    found = set()
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if d != "tests")
        for name in sorted(filenames):
            if name.endswith((".cpp", ".h")):
                found |= scan_file(os.path.join(dirpath, name))
    return found


def source_characters(repo_root, extra):
    source_chars = set()
    scanned = []
    for sub in ("calc", "ui"):
        d = os.path.join(repo_root, sub)
        if os.path.isdir(d):
            source_chars |= scan_tree(d)
            scanned.append(sub + "/")
    for item in filter(None, extra.split(":")):
        if os.path.isdir(item):
            source_chars |= scan_tree(item)
        elif os.path.isfile(item):
            source_chars |= scan_file(item)
        else:
            sys.exit(f"SUBSET_EXTRA_SOURCES: no such file or folder: {item}")
        scanned.append(item)
    print("Scanned sources:", ", ".join(scanned) if scanned else "(none found)")
    return source_chars


def qt_characters(ts_path, contexts):
    ts = ET.parse(ts_path).getroot()
    wanted = set(contexts)
    found_contexts = []
    qt_chars = set()
    for ctx in ts.iter("context"):
        name = ctx.findtext("name")
        if name not in wanted:
            continue
        found_contexts.append(name)
        for tr in ctx.iter("translation"):
            qt_chars.update("".join(tr.itertext()))
    print("Qt translation contexts found:", " ".join(found_contexts))
    absent = [c for c in contexts if c not in found_contexts]
    if absent:
        print("Qt translation contexts absent:", " ".join(absent))
    return qt_chars


def invisible(c):
    # Control characters, lone surrogates and byte-order marks have no glyph
    # and would only end up as dead cmap entries.
    return unicodedata.category(c) in ("Cc", "Cs") or c == "\uFEFF"


def characters(args):
    chars = always_shown()
    source_chars = source_characters(args.repo_root, args.extra_sources)
    chars |= source_chars
    qt_chars = qt_characters(args.qt_translation, args.contexts)
    chars |= qt_chars

    chars = sorted((c for c in chars if not invisible(c)), key=ord)

    cmap = TTFont(args.font, fontNumber=args.face, lazy=True).getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap]
    if missing:
        print("WARNING: not in the source font, left out:",
              " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
        chars = [c for c in chars if ord(c) in cmap]

    with open(args.characters_out, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(chars) + "\n")
    with open(args.unicodes_out, "w", encoding="ascii") as f:
        f.write("".join(f"U+{ord(c):04X}\n" for c in chars))
    print(f"Characters: {len(chars)} (sources add {len(source_chars)} non-ASCII, "
          f"Qt translations {len({c for c in qt_chars if ord(c) > 0x7E})})")


def adapt(args):
    """Three changes make the subset the program's own font:

    - A family name of its own.  Fonts are looked up by family, and on a machine
      with fonts-noto-cjk installed "Noto Sans CJK SC" would find the system's
      copy instead, with other metrics.  The OFL also asks modified fonts to be
      told apart from the original.
    - Line metrics of the ideographic em box (880 up, 120 down, no gap), so
      that a line is exactly one em tall.  The window's layout was drawn for
      classic 12-pixel CJK interface text, whose lines are 12 pixels: with
      Noto's own 1.45 em line, a caption that wraps onto two lines would not fit
      its 25-pixel box.  fsSelection's USE_TYPO_METRICS bit (OS/2 version 4)
      makes Qt take these typographic metrics on every platform.
    - Windows ascent and descent that hold every glyph.  Windows' GDI cuts off
      ink beyond them: with the em box's 120 units down, the tail of "Q" (184)
      and the loop of "g" (250) would be lost.  They no longer set the line,
      but Qt's Windows font engine still takes a text's height from them, and a
      field centres its text by that height: no taller than they need to be.
    """
    # The source font's modification time stays, as pyftsubset kept it: equal input, equal bytes.
    font = TTFont(args.font, recalcTimestamp=False)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode()
            text = text.replace("Noto Sans CJK SC", "WheelLoad Sans SC")
            text = text.replace("NotoSansCJKsc", "WheelLoadSansSC")
            record.string = text
    ascent, descent = 880, 120
    font["hhea"].ascent, font["hhea"].descent, font["hhea"].lineGap = ascent, -descent, 0
    os2 = font["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    USE_TYPO_METRICS = 1 << 7
    os2.version = max(os2.version, 4)
    os2.fsSelection |= USE_TYPO_METRICS
    glyphs = font.getGlyphSet()
    top, bottom = ascent, -descent
    for name in font.getGlyphOrder():
        pen = BoundsPen(glyphs)
        glyphs[name].draw(pen)
        if pen.bounds:
            bottom, top = min(bottom, pen.bounds[1]), max(top, pen.bounds[3])
    os2.usWinAscent, os2.usWinDescent = math.ceil(top), math.ceil(-bottom)
    font.save(args.font)


def check(args):
    # A font that Qt could not use or that lost characters is refused before it is installed.
    font = TTFont(args.font)
    for table in ("cmap", "OS/2", "name", "head", "CFF "):
        if table not in font:
            sys.exit(f"subset lacks the {table!r} table")
    family = font["name"].getDebugName(1)
    if family != "WheelLoad Sans SC":
        sys.exit(f"unexpected family name {family!r}")
    cmap = font.getBestCmap()
    with open(args.unicodes, encoding="ascii") as f:
        wanted = [int(line[2:], 16) for line in f if line.strip()]
    lost = [cp for cp in wanted if cp not in cmap]
    if lost:
        sys.exit("subset lost: " + " ".join(f"U+{cp:04X}" for cp in lost))


def main(argv):
    parser = argparse.ArgumentParser(description="The fontTools steps of make-font-subset.sh.")
    steps = parser.add_subparsers(dest="step", required=True)

    step = steps.add_parser("characters", help="collect the characters the program can show")
    step.add_argument("--repo-root", required=True)
    step.add_argument("--qt-translation", required=True, help="Qt's translation as a .ts file")
    step.add_argument("--font", required=True, help="the source font (collection)")
    step.add_argument("--face", required=True, type=int, help="the face in the collection")
    step.add_argument("--extra-sources", default="", help="colon-separated files or folders")
    step.add_argument("--characters-out", required=True)
    step.add_argument("--unicodes-out", required=True)
    step.add_argument("contexts", nargs="*", metavar="CONTEXT")
    step.set_defaults(run=characters)

    step = steps.add_parser("adapt", help="make the subset the program's own font, in place")
    step.add_argument("font")
    step.set_defaults(run=adapt)

    step = steps.add_parser("check", help="fail unless Qt can use the subset, whole")
    step.add_argument("font")
    step.add_argument("unicodes")
    step.set_defaults(run=check)

    args = parser.parse_args(argv[1:])
    args.run(args)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

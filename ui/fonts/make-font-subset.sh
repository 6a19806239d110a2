#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the embedded CJK font subset and the character list next to it.
#
# The program ships its own font so that Chinese text renders, and the fixed
# layout keeps its metrics, on machines without any CJK font installed.  A
# full Noto CJK face is ~16 MB, so only the characters the program can show
# are kept.  Rerun this whenever a new user-visible character is added to the
# sources (the tests' are not scanned); a test fails if a visible character
# is missing from the font.
#
# Optional environment:
#   SUBSET_EXTRA_SOURCES  colon-separated files or folders scanned like the
#                         C++ sources (lets the script be tried on texts that
#                         are not in the repository yet)
#   PYTHON                interpreter that has fontTools (default: Debian's)
set -euo pipefail

script_dir=$(cd -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)
repo_root=$(cd -- "$script_dir/../.." && pwd)
source "$repo_root/scripts/lib.sh"

source_font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
# Face 2 of the collection is the Simplified Chinese one ("Noto Sans CJK SC").
face_index=2
qt_zh_qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
lconvert=/usr/lib/qt6/bin/lconvert
# Debian's fontTools lives in the system interpreter; a python3 found first on
# PATH (pyenv, venv) often lacks it.
pick_python() {
    python=${PYTHON:-/usr/bin/python3}
    [[ -x $python ]] || python=python3
}

out_font=$script_dir/WheelLoadSansSC.otf
out_chars=$script_dir/subset-characters.txt

# Only the Qt contexts whose texts this program can put on screen: message
# boxes and their buttons, and the context menus of the editing widgets.
qt_contexts=(
    QPlatformTheme QMessageBox QDialogButtonBox QLineEdit QWidgetTextControl
    QTextControl QComboBox QAbstractSpinBox QScrollBar QAccessibleButton
    QShortcut QKeySequence
)

# The source font, fontTools, lconvert and Qt's own Chinese translation.
install_missing_packages fonts-noto-cjk fonttools qt6-l10n-tools qt6-translations-l10n
# After the installation: the system interpreter may only exist now.
pick_python

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT

"$lconvert" -i "$qt_zh_qm" -o "$work/qtbase_zh_CN.ts"

# Collect the characters, write the list for reviewers and the code points
# for pyftsubset.
"$python" - "$repo_root" "$work" "$source_font" "$face_index" \
    "${SUBSET_EXTRA_SOURCES:-}" "${qt_contexts[@]}" <<'PY'
import os
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET

repo_root, work, source_font, face_index, extra, *contexts = sys.argv[1:]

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

# Characters written as escapes in string literals are shown just like
# literal ones.
escape_re = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def scan_file(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found = {c for c in text if ord(c) > 0x7E}
    for m in escape_re.finditer(text):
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
chars |= source_chars

ts = ET.parse(os.path.join(work, "qtbase_zh_CN.ts")).getroot()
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
chars |= qt_chars


def invisible(c):
    # Control characters, lone surrogates and byte-order marks have no glyph
    # and would only end up as dead cmap entries.
    return unicodedata.category(c) in ("Cc", "Cs") or c == "\uFEFF"


chars = sorted((c for c in chars if not invisible(c)), key=ord)

from fontTools.ttLib import TTFont

cmap = TTFont(source_font, fontNumber=int(face_index), lazy=True).getBestCmap()
missing = [c for c in chars if ord(c) not in cmap]
if missing:
    print("WARNING: not in the source font, left out:",
          " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
    chars = [c for c in chars if ord(c) in cmap]

with open(os.path.join(work, "characters.txt"), "w", encoding="utf-8",
          newline="\n") as f:
    f.write("".join(chars) + "\n")
with open(os.path.join(work, "unicodes.txt"), "w", encoding="ascii") as f:
    f.write("".join(f"U+{ord(c):04X}\n" for c in chars))
print(f"Characters: {len(chars)} (sources add {len(source_chars)} non-ASCII, "
      f"Qt translations {len({c for c in qt_chars if ord(c) > 0x7E})})")
PY

# The name table is kept whole so that the copyright and licence records
# travel with the font; the family is renamed below.  The timestamp is not
# recalculated, so equal input gives equal bytes.  The .notdef glyph keeps its
# outline, the box a character shows that no font on the machine can draw;
# without it such text is invisible, though it takes room and is in the field.
# The window sets no text vertically: the vertical forms are left out, among
# them two tall bars that would set the Windows ascent and descent (below).
"$python" -m fontTools.subset "$source_font" \
    --font-number="$face_index" \
    --unicodes-file="$work/unicodes.txt" \
    --output-file="$work/subset.otf" \
    --name-IDs='*' --name-languages='*' --name-legacy \
    --notdef-outline \
    --layout-features-='vert,vrt2,vkna,vkrn,vpal,valt,vhal' \
    --no-recalc-timestamp

# Three changes make the subset the program's own font:
# - A family name of its own.  Fonts are looked up by family, and on a machine
#   with fonts-noto-cjk installed "Noto Sans CJK SC" would find the system's
#   copy instead, with other metrics.  The OFL also asks modified fonts to be
#   told apart from the original.
# - Line metrics of the ideographic em box (880 up, 120 down, no gap), so
#   that a line is exactly one em tall.  The window's layout was drawn for
#   classic 12-pixel CJK interface text, whose lines are 12 pixels: with
#   Noto's own 1.45 em line, a caption that wraps onto two lines would not fit
#   its 25-pixel box.  fsSelection's USE_TYPO_METRICS bit (OS/2 version 4)
#   makes Qt take these typographic metrics on every platform.
# - Windows ascent and descent that hold every glyph.  Windows' GDI cuts off
#   ink beyond them: with the em box's 120 units down, the tail of "Q" (184)
#   and the loop of "g" (250) would be lost.  They no longer set the line,
#   but Qt's Windows font engine still takes a text's height from them, and a
#   field centres its text by that height: no taller than they need to be.
"$python" - "$work/subset.otf" <<'PY'
import math
import sys
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

path = sys.argv[1]
# The source font's modification time stays, as pyftsubset kept it: equal input, equal bytes.
font = TTFont(path, recalcTimestamp=False)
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
font.save(path)
PY

# Refuse to install a font that Qt could not use or that lost characters.
"$python" - "$work/subset.otf" "$work/unicodes.txt" <<'PY'
import sys
from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
for table in ("cmap", "OS/2", "name", "head", "CFF "):
    if table not in font:
        sys.exit(f"subset lacks the {table!r} table")
family = font["name"].getDebugName(1)
if family != "WheelLoad Sans SC":
    sys.exit(f"unexpected family name {family!r}")
cmap = font.getBestCmap()
with open(sys.argv[2], encoding="ascii") as f:
    wanted = [int(line[2:], 16) for line in f if line.strip()]
lost = [cp for cp in wanted if cp not in cmap]
if lost:
    sys.exit("subset lost: " + " ".join(f"U+{cp:04X}" for cp in lost))
PY

mv -f -- "$work/subset.otf" "$out_font"
mv -f -- "$work/characters.txt" "$out_chars"
chmod 644 -- "$out_font" "$out_chars"
echo "Wrote $out_font ($(stat -c %s -- "$out_font") bytes)"
echo "Wrote $out_chars"

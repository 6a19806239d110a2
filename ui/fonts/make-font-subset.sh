#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Regenerates the embedded CJK font subset and the character list next to it.
#
# The program ships its own font so that Chinese text renders, and the fixed
# layout keeps its metrics, on machines without any CJK font installed.  A
# full Noto CJK face is ~16 MB, so only the characters the program can show
# are kept.  Rerun this whenever a new user-visible character is added to the
# sources (the tests' are not scanned); a test fails if a visible character
# is missing from the font.  The steps that read and write fonts are Python,
# in font-subset.py beside this script; this one fetches what they need and
# runs them in order.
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

subset_py=$script_dir/font-subset.py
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
"$python" "$subset_py" characters --repo-root="$repo_root" \
    --qt-translation="$work/qtbase_zh_CN.ts" --font="$source_font" --face="$face_index" \
    --extra-sources="${SUBSET_EXTRA_SOURCES:-}" \
    --characters-out="$work/characters.txt" --unicodes-out="$work/unicodes.txt" \
    -- "${qt_contexts[@]}"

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

# A family name, line metrics and Windows metrics of its own make the subset the
# program's own font (the reasons are in font-subset.py).
"$python" "$subset_py" adapt "$work/subset.otf"

# Refuse to install a font that Qt could not use or that lost characters.
"$python" "$subset_py" check "$work/subset.otf" "$work/unicodes.txt"

mv -f -- "$work/subset.otf" "$out_font"
mv -f -- "$work/characters.txt" "$out_chars"
chmod 644 -- "$out_font" "$out_chars"
echo "Wrote $out_font ($(stat -c %s -- "$out_font") bytes)"
echo "Wrote $out_chars"

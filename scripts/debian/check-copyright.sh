#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless the licence texts in debian/copyright are the project's own licence files word for
# word: debian/copyright must be a plain file of the source package, so it cannot be generated
# from them, and a licence changed in one place only would ship the wrong terms.
#
#   bash scripts/debian/check-copyright.sh [PROJECT-ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
cd "$root"

# The text of a stand-alone "License: NAME" paragraph, as the file it came from: the one-blank
# indent taken off, "." lines empty again.
licence_text() {
    awk -v name="$1" '
        /^License: / { inside = ($0 == "License: " name) && after_blank; after_blank = 0; next }
        /^[^ ]/ || /^$/ { inside = 0 }
        { after_blank = ($0 == "") }
        inside { line = substr($0, 2); if (line == ".") line = ""; print line }' debian/copyright
}
# The licence file as the copyright file can hold it: no blanks at line ends, none at the end.
as_held() { sed -e 's/[ \t]*$//' "$1" | awk '{ lines[NR] = $0 } END {
    n = NR; while (n > 0 && lines[n] == "") n--; for (i = 1; i <= n; i++) print lines[i] }'; }

status=0
for pair in Expat=LICENSE OFL-1.1=ui/fonts/LICENSE-OFL.txt; do
    name="${pair%%=*}" file="${pair#*=}"
    if ! differences="$(diff -u --label "$file" --label "debian/copyright, License: $name" \
        <(as_held "$file") <(licence_text "$name"))"; then
        printf '%s\n' "$differences" | head -n 20 >&2
        status=1
    fi
done
[[ $status -eq 0 ]] && echo "debian/copyright holds LICENSE and the font's OFL word for word"
exit $status

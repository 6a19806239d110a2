#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless the licence texts in debian/copyright are the project's own licence files word for
# word: debian/copyright must be a plain file of the source package, so it cannot be generated
# from them, and a licence changed in one place only would ship the wrong terms. Fails too
# where a file whose SPDX line says MIT falls, as Debian reads the Files paragraphs, under
# another licence than Expat: a distribution would pass the wrong terms on.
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

# Each file that names its licence in its SPDX line is declared under that licence: the last
# Files paragraph whose patterns match it, as Debian reads the file, says Expat for MIT.
source "$root/scripts/lib.sh"
# The Files paragraphs, a line each: the licence, then the patterns.
paragraphs=()
files_field=""
field=""
while IFS= read -r line; do
    case "$line" in
    "") files_field="" field="" ;;
    "Files: "*) files_field="${line#Files: }" field=Files ;;
    " "*) [[ $field != Files ]] || files_field+="$line" ;;
    "License: "*)
        [[ -z $files_field ]] || paragraphs+=("${line#License: } $files_field")
        field=License ;;
    *) field="${line%%:*}" ;;
    esac
done <debian/copyright
declared_licence() {
    local entry licence globs glob matched=""
    for entry in "${paragraphs[@]}"; do
        read -r -a globs <<<"$entry"
        licence="${globs[0]}"
        for glob in "${globs[@]:1}"; do
            # shellcheck disable=SC2053 # a glob, whose * matches / as well, as Debian reads it
            if [[ $1 == $glob ]]; then matched="$licence"; fi
        done
    done
    echo "$matched"
}
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || continue
    declared="$(declared_licence "$file")"
    if [[ $declared != Expat ]]; then
        echo "$file says MIT, but debian/copyright declares it ${declared:-under no licence}" >&2
        status=1
    fi
done < <(tree_files "$root")
[[ $status -eq 0 ]] &&
    echo "debian/copyright holds LICENSE and the font's OFL word for word, and declares each MIT file Expat"
exit $status

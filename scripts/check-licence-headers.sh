#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless every source file, script and CMake file of the project begins with its licence's
# SPDX line (after a shebang, within the first three lines). Lists the files that lack it.
#
#   bash scripts/check-licence-headers.sh [PROJECT-ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
# The files the source package and a stage's copy of the tree are made of, new ones included.
mapfile -t -d '' files < <(tree_files "$root")
cd "$root"

licensed() {
    case "$1" in
    fuzz/corpus/*) return 1 ;;
    *.cpp | *.h | *.h.in | *.rc.in | *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | \
        *.1.in | *NSIS.template.in) return 0 ;;
    esac
    [[ "$(head -c 2 "$1" | tr -d '\000')" == '#!' ]]
}

missing=()
for file in "${files[@]}"; do
    if [[ ! -f $file ]] || ! licensed "$file"; then continue; fi
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || missing+=("$file")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "without an SPDX-License-Identifier line at the top:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "every one of the project's source files, scripts and CMake files names its licence"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails unless shellcheck finds nothing in the project's shell: every file of the tree named
# *.sh or *.sh.in or starting with a shebang of sh or bash (the end-to-end helpers, the build
# root's hooks and CI's entry point among them), checked as .shellcheckrc says. A directive
# that silences a finding must give its reason after it, on its line:
#
#   # shellcheck disable=SC2016 # the inner shell expands them
#
#   bash scripts/check-shell.sh [PROJECT-ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
command -v shellcheck >/dev/null || fail "shellcheck is missing (Debian: shellcheck)"
cd "$root"

files=()
while IFS= read -r -d '' file; do
    [[ -f $file && ! -L $file ]] || continue
    case "$file" in
    *.sh | *.sh.in) files+=("$file") ;;
    *) if head -n 1 "$file" | grep -qE '^#! ?(/usr/bin/env (ba)?sh|/bin/(ba)?sh)( |$)'; then
        files+=("$file")
    fi ;;
    esac
done < <(tree_files "$root")
[[ ${#files[@]} -gt 0 ]] || fail "no shell files found in $root"

status=0
shellcheck --format=gcc "${files[@]}" || status=1
if grep -nE '#[[:space:]]*shellcheck[[:space:]].*disable=[A-Z0-9,]+[[:space:]]*$' "${files[@]}"; then
    echo "the directives above silence a finding without saying why" >&2
    status=1
fi
[[ $status -eq 0 ]] || exit 1
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p') finds nothing in ${#files[@]} shell files"

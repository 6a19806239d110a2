#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what install_missing_packages (lib.sh) and scripts/run.sh do for a user who is not root,
# on a system where nothing the scripts need is installed: with no sudo they say which apt-get
# command to run as root and fail; with a sudo that refuses they say the same; with a sudo that
# works they install. Every command they run is a stand-in here (a PATH of its own), so nothing
# is installed and no sudo is asked.
#
#   check-install-helper.sh SOURCE-TREE
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: $0 SOURCE-TREE" >&2
    exit 2
fi
root="$(cd "$1" && pwd)"
# shellcheck source=packages.sh
source "$root/scripts/packages.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/crane-install-helper.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The stand-ins: a user who is not root, no package installed, no Chinese font; apt-get and
# sudo record how they were called.
bin="$work/bin"
mkdir "$bin"
for tool in bash grep dirname cat env flock; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done
stand_in() {
    printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"
    chmod +x "$bin/$1"
}
stand_in id 'echo 1000'
stand_in dpkg-query 'exit 1'
stand_in fc-list 'exit 0'
stand_in apt-get "echo \"apt-get \$*\" >>'$work/calls'"

# Runs the command with the stand-ins alone on PATH; sets status and said (its error output).
attempt() {
    rm -f "$work/calls"
    status=0
    said="$(PATH="$bin" "$@" 2>&1 >/dev/null)" || status=$?
}
expect_failure_saying() {
    local what="$1" needle="$2"
    [[ $status -ne 0 ]] || fail "$what: ended with status 0"
    [[ $said == *"$needle"* ]] || fail "$what: did not say $needle; it said: $said"
}

# The library is sourced in the child shell, from the tree given as its first argument.
# shellcheck disable=SC2016 # the child shell expands them
helper=(bash -c 'source "$1/scripts/lib.sh" && install_missing_packages g++ cmake' helper "$root")
packages_command="apt-get update && apt-get install --no-install-recommends g++ cmake"

# No sudo: the command to run as root, nothing attempted.
attempt "${helper[@]}"
expect_failure_saying "no sudo" "su -c '$packages_command'"
[[ ! -e $work/calls ]] || fail "no sudo: apt-get ran: $(cat "$work/calls")"

# run.sh itself, on a system without a Chinese font: the build's packages and the font.
attempt bash "$root/scripts/run.sh"
expect_failure_saying "run.sh without sudo" "apt-get install --no-install-recommends g++"
expect_failure_saying "run.sh without sudo" " $title_font_package'"

# A sudo that refuses (the user not among its users): the command to run as root.
stand_in sudo 'echo "user is not in the sudoers file." >&2; exit 1'
attempt "${helper[@]}"
expect_failure_saying "sudo refusing" "As root, run:"
expect_failure_saying "sudo refusing" "    $packages_command"

# A sudo that works: the packages installed through it.
stand_in sudo '"$@"'
attempt "${helper[@]}"
[[ $status -eq 0 ]] || fail "working sudo: ended with status $status: $said"
grep -q -- "install -y -qq --no-install-recommends g++ cmake" "$work/calls" 2>/dev/null ||
    fail "working sudo: apt-get was not asked to install g++ cmake"

if [[ $failures -ne 0 ]]; then
    echo "$failures checks failed" >&2
    exit 1
fi
echo "the install helper tells a user without sudo what to run as root"

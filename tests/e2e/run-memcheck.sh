#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window under valgrind's memcheck through start, calculate, clear and quit, and fails
# on any memory error or definite leak. Two ways, one per invocation:
#
#   run-memcheck.sh window-tests PATH-TO-mainform_tests
#       the window tests on Qt's offscreen platform: every command of the real window, the
#       message boxes included, through Qt Test;
#   run-memcheck.sh program PATH-TO-crane-wheel-load
#       the real program on a private X server, driven by real key presses and clicks
#       (run-e2e.sh, its "calculate" session), from start to Quit.
#
# Suppressions: tests/valgrind.supp, which holds only what is proven to be the toolkit's.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"

MEMCHECK_TIMEOUT="${MEMCHECK_TIMEOUT:-540}"
rerun_under_timeout MEMCHECK_UNDER_TIMEOUT "$MEMCHECK_TIMEOUT" "${BASH_SOURCE[0]}" "$@"

if [[ $# -ne 2 || ! -x "$2" ]]; then
    echo "usage: $0 window-tests|program PATH-TO-EXECUTABLE" >&2
    exit 2
fi
mode="$1"
target="$(realpath "$2")"
suppressions="$here/../valgrind.supp"
command -v valgrind >/dev/null || {
    echo "missing for the memory check: valgrind (Debian package valgrind)" >&2
    exit 1
}

work="$(mktemp -d "${TMPDIR:-/tmp}/crane-memcheck.XXXXXX")"
trap 'rm -rf "$work"' EXIT
valgrind=(valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite --num-callers=40 --gen-suppressions=all
    "--suppressions=$suppressions" "--log-file=$work/valgrind.%p.log")

started=$SECONDS
status=0
case "$mode" in
window-tests)
    QT_QPA_PLATFORM=offscreen "${valgrind[@]}" "$target" </dev/null || status=$?
    ;;
program)
    # Memcheck makes the program some twenty times slower; the driver's waits stretch with it.
    E2E_LAUNCHER="$(printf '%q ' "${valgrind[@]}")" E2E_SESSIONS=calculate E2E_SLOWDOWN=20 \
        E2E_TIMEOUT=$((MEMCHECK_TIMEOUT - 30)) bash "$here/run-e2e.sh" "$target" || status=$?
    ;;
*)
    echo "unknown mode $mode: window-tests or program" >&2
    exit 2
    ;;
esac
echo "memcheck of $mode took $((SECONDS - started)) s"

# One log per process valgrind ran; its summary line is the proof that it saw the process end.
logs=("$work"/valgrind.*.log)
if [[ ! -e "${logs[0]}" ]]; then
    echo "valgrind wrote no log (exit status $status)" >&2
    exit 1
fi
for log in "${logs[@]}"; do
    if ! grep -q 'ERROR SUMMARY: 0 errors' "$log"; then
        echo "valgrind reported errors or did not finish (exit status $status):" >&2
        grep -v -e '^==[0-9]*== *$' "$log" | head -n 400 >&2
        exit 1
    fi
    grep -h -e 'ERROR SUMMARY' -e 'definitely lost' "$log"
done
if [[ $status -ne 0 ]]; then
    echo "the run under valgrind failed with status $status" >&2
    exit 1
fi

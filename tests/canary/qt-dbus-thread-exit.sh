#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tells when the valgrind suppression qt-dbus-thread-data-orphaned-at-exit (tests/valgrind.supp)
# can go. Runs the probe, which connects to the session bus and exits, under memcheck with Qt's
# D-Bus thread held back at exit (holdQtDBusThread, preloaded), in a D-Bus session of its own:
#   - without the suppressions, memcheck must find the thread's data definitely lost: if it no
#     longer does, this Qt lets go of it in time, and the entry and this canary can go;
#   - with them, memcheck must find nothing: the entry covers the leak.
# From Qt 6.8 on, QThread::wait() returns only once the thread has let go of its data (its
# two-phase clean-up in qthread_unix.cpp), so there memcheck must find nothing even without
# the suppressions: the entry serves Qt 6.4 alone.
#
#   qt-dbus-thread-exit.sh PROBE SHIM SUPPRESSIONS QT_VERSION
set -euo pipefail
if [[ $# -ne 4 ]]; then
    echo "usage: $0 PROBE SHIM SUPPRESSIONS QT_VERSION" >&2
    exit 2
fi
probe="$1" shim="$2" suppressions="$3" qt_version="$4"
work="$(mktemp -d "${TMPDIR:-/tmp}/crane-canary.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Memcheck's exit status: 0, or 99 when it found an error.
memcheck() {
    local log="$1"
    shift
    local status=0
    env -u DBUS_SESSION_BUS_ADDRESS dbus-run-session -- env LD_PRELOAD="$shim" \
        valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --num-callers=20 "$@" "--log-file=$log" "$probe" \
        2>/dev/null || status=$?
    grep -q 'ERROR SUMMARY' "$log" || { echo "memcheck did not finish:" >&2; cat "$log" >&2; exit 1; }
    return "$status"
}

status=0
memcheck "$work/bare.log" || status=$?
if printf '%s\n' 6.8 "$qt_version" | sort -V -C; then
    if [[ $status -ne 0 ]]; then
        echo "Qt $qt_version lost something at exit after all (status $status):" >&2
        cat "$work/bare.log" >&2
        exit 1
    fi
    echo "Qt $qt_version lets go of its D-Bus thread's data in time: the entry" \
        "qt-dbus-thread-data-orphaned-at-exit serves Qt 6.4 alone"
    exit 0
fi
if [[ $status -eq 0 ]]; then
    echo "Qt's D-Bus thread no longer loses its data at exit: remove the entry" \
        "qt-dbus-thread-data-orphaned-at-exit from tests/valgrind.supp, and this canary" >&2
    exit 1
fi
grep -q 'QDaemonThread::QDaemonThread' "$work/bare.log" || {
    echo "memcheck found something other than the D-Bus thread's data (status $status):" >&2
    cat "$work/bare.log" >&2
    exit 1
}
echo "without the suppression: the D-Bus thread's data definitely lost, as expected"

status=0
memcheck "$work/suppressed.log" "--suppressions=$suppressions" || status=$?
if [[ $status -ne 0 ]]; then
    echo "the suppression does not cover the leak (status $status):" >&2
    cat "$work/suppressed.log" >&2
    exit 1
fi
echo "with it: nothing, so the entry covers the leak and only that"

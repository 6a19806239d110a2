#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the X server start_private_xvfb (lib.sh) starts keeps its state when its last
# client leaves. A server that resets then also drops whichever client connects meanwhile,
# which the window tests' start-up polling made happen now and then. A root-window property
# set by one client and read by the next tells: a reset deletes it.
#
#   check-private-xvfb.sh SOURCE-TREE
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: $0 SOURCE-TREE" >&2
    exit 2
fi
# shellcheck source=scripts/lib.sh
source "$1/scripts/lib.sh"
for tool in Xvfb xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: xvfb x11-utils)" >&2; exit 1; }
done
work="$(mktemp -d "${TMPDIR:-/tmp}/crane-private-xvfb.XXXXXX")"
cleanup() {
    stop_started_processes
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work" 640x480x24
xprop -root -f WHEELLOAD_MARK 8s -set WHEELLOAD_MARK kept
# A resetting server resets once it has seen the setting client go; a reader that connected
# before that would keep it from resetting and see the mark whatever the server does.
sleep 0.5
seen="$(xprop -root WHEELLOAD_MARK)"
if [[ "$seen" != 'WHEELLOAD_MARK(STRING) = "kept"' ]]; then
    echo "FAIL: the X server on $DISPLAY reset when its last client left: $seen" >&2
    exit 1
fi
echo "the X server on $DISPLAY kept a root property across its clients"

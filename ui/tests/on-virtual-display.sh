#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on an X server of its own (start_private_xvfb in scripts/lib.sh, with
# openbox to activate windows) inside a D-Bus session of its own, and stops them all when the
# command ends. For the window tests that need a real platform theme: Qt's GTK theme loads
# only where GTK can open a display.
#
#   on-virtual-display.sh COMMAND [ARGUMENT...]
set -euo pipefail
# shellcheck source=../../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
for tool in Xvfb openbox wmctrl dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: xvfb openbox wmctrl dbus)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX")"
cleanup() {
    stop_started_processes
    rm -rf "$work"
}
trap cleanup EXIT

start_private_xvfb "$work"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
openbox --sm-disable >"$work/openbox.log" 2>&1 &
started_pids+=($!)
if ! wait_for "openbox" 100 wmctrl -m; then
    echo "openbox did not start on $DISPLAY: $(cat "$work/openbox.log")" >&2
    exit 1
fi
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"

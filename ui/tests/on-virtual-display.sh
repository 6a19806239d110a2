#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command on an X server of its own (Xvfb on a free display number, with openbox to
# activate windows) inside a D-Bus session of its own, and stops them all when the command ends. For the window tests that need a real
# platform theme: Qt's GTK theme loads only where GTK can open a display.
#
#   on-virtual-display.sh COMMAND [ARGUMENT...]
set -euo pipefail
for tool in Xvfb openbox wmctrl dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: xvfb openbox wmctrl dbus)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX")"
pids=()
cleanup() {
    # The window manager goes before the X server it is a client of.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 15 number <"$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }

export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
chmod 700 "$work"
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "openbox did not start on $DISPLAY: $(cat "$work/openbox.log")" >&2
    kill -0 "${pids[0]}" 2>/dev/null || echo "Xvfb has ended" >&2
    echo "Xvfb's log: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Runs one command in a session like a desktop's, on no display of the caller's: a private Xvfb
# at 96 dpi on a free display number, openbox as the window manager, and a D-Bus session bus on
# which the accessibility (AT-SPI) bus has already been launched, as a desktop's session manager
# does. The command's exit status is the script's; the window manager, the X server and the
# buses end with it.
#
#   bash scripts/desktop-session.sh COMMAND [ARG...]
#
# Needs xvfb, openbox, dbus, at-spi2-core and x11-utils. The caller's HOME and XDG folders stay;
# its display, buses and Qt platform settings do not reach the command.
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
fi

missing=()
for tool in Xvfb openbox dbus-run-session dbus-send xprop; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "missing for the desktop session: ${missing[*]}" >&2
    echo "(Debian: xvfb openbox dbus at-spi2-core x11-utils)" >&2
    exit 1
fi

session="$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")"
pids=()
cleanup() {
    local status=$?
    # The window manager goes before the X server it is a client of.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$session"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# Bounded wait: runs the command every tenth of a second until it succeeds.
wait_for() {
    local what="$1" tries="$2"
    shift 2
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "timed out waiting for $what" >&2
    return 1
}

unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
if [[ -z "${XDG_RUNTIME_DIR:-}" || ! -w "${XDG_RUNTIME_DIR:-}" ]]; then
    export XDG_RUNTIME_DIR="$session/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Xvfb picks a free display number itself and writes it to the pipe once it takes clients.
mkfifo "$session/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display_number <"$session/display" || {
    echo "Xvfb did not start:" >&2
    cat "$session/xvfb.log" >&2
    exit 1
}
export DISPLAY=":$display_number"

openbox --sm-disable >"$session/openbox.log" 2>&1 &
pids+=($!)
wait_for "the window manager" 100 \
    bash -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

# Asking the session bus for the accessibility bus's address starts it, as the session manager
# of a desktop does at log-in; dbus-run-session ends both with the command.
# shellcheck disable=SC2016
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --reply-timeout=10000 --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || { echo "no accessibility bus" >&2; exit 1; }
    exec "$@"' desktop-session "$@" \
    2> >(grep --line-buffered -v -e 'Activating service' -e 'Successfully activated' \
        -e 'Failed to set fd limit' >&2)

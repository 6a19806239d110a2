#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one command in a session like a desktop's, on no display of the caller's: a desktop of its
# own (start_private_desktop in lib.sh: Xvfb, here at 96 dpi, and openbox) and a D-Bus session
# bus on which the accessibility (AT-SPI) bus has already been launched, as a desktop's session
# manager does at log-in. The command's exit status is the script's; the window manager, the X
# server and the buses end with it.
#
#   bash scripts/desktop-session.sh COMMAND [ARG...]
#
# Needs xvfb, openbox, xdotool, wmctrl, dbus and at-spi2-core.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
fi

session="$(mktemp -d "${TMPDIR:-/tmp}/desktop-session.XXXXXX")"
cleanup() {
    local status=$?
    stop_started_processes
    rm -rf "$session"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

start_private_desktop "$session" 1280x1024x24 -dpi 96

# Asking the session bus for the accessibility bus's address starts it; dbus-run-session ends
# both with the command.
# shellcheck disable=SC2016 # the inner shell expands them
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --reply-timeout=10000 --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null || { echo "no accessibility bus" >&2; exit 1; }
    exec "$@"' desktop-session "$@" \
    2> >(grep --line-buffered -v -e 'Activating service' -e 'Successfully activated' \
        -e 'Failed to set fd limit' >&2)

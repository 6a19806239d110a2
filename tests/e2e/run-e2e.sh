#!/usr/bin/env bash
# Runs the real program on a private X server with a window manager and an accessibility bus,
# and drives it with real key presses and mouse clicks (drive.py). Needs no display of its own:
# it starts Xvfb on a free display number, openbox for focus and closing, and a D-Bus session.
#
# Usage: run-e2e.sh PATH-TO-crane-wheel-load
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"

# The whole run, however it goes, ends within this many seconds.
E2E_TIMEOUT="${E2E_TIMEOUT:-150}"
rerun_under_timeout E2E_UNDER_TIMEOUT "$E2E_TIMEOUT" "${BASH_SOURCE[0]}" "$@"

if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 PATH-TO-crane-wheel-load (an executable)" >&2
    exit 2
fi
binary="$(realpath "$1")"
# Debian's interpreter: it has the python3-pyatspi bindings, an interpreter earlier on PATH may not.
python=/usr/bin/python3

missing=()
for tool in Xvfb openbox dbus-run-session dbus-send xdotool xclip wmctrl "$python"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
"$python" -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi")
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=("at-spi2-core")
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "missing for the end-to-end test: ${missing[*]}" >&2
    echo "(Debian: xvfb openbox dbus at-spi2-core python3-pyatspi xdotool xclip wmctrl)" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/crane-e2e.XXXXXX")"
cleanup() {
    local status=$?
    [[ $status -eq 124 ]] && echo "the end-to-end run took longer than $E2E_TIMEOUT s" >&2
    stop_started_processes
    if [[ $status -ne 0 && -s "$work/program.log" ]]; then
        echo "--- the program's own output:" >&2
        tail -n 50 "$work/program.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 124' TERM INT

# The run starts from nothing: no display, bus, theme or settings of the caller's.
started=$SECONDS
start_private_desktop "$work"
echo "X server $DISPLAY and window manager ready in $((SECONDS - started)) s"

# Qt joins the accessibility bus only when asked to; the variables make it do so unconditionally.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONIOENCODING=utf-8 PYTHONDONTWRITEBYTECODE=1
export E2E_PROGRAM_LOG="$work/program.log"
dbus-run-session -- "$python" "$here/drive.py" "$binary" 2> >(grep -v -e 'Failed to set fd limit' \
    -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
echo "end-to-end run took $((SECONDS - started)) s"

#!/usr/bin/env bash
# Runs the real program on a private X server with a window manager and an accessibility bus,
# and drives it with real key presses and mouse clicks (drive.py). Needs no display of its own:
# it starts Xvfb on a free display number, openbox for focus and closing, and a D-Bus session.
#
# Usage: run-e2e.sh PATH-TO-crane-wheel-load
set -euo pipefail

# The whole run, however it goes, ends within this many seconds. timeout runs the script in a
# process group of its own and signals all of it, so nothing started here outlives the limit.
E2E_TIMEOUT="${E2E_TIMEOUT:-150}"
if [[ -z "${E2E_UNDER_TIMEOUT:-}" ]]; then
    export E2E_UNDER_TIMEOUT=1
    exec timeout --kill-after=10 "$E2E_TIMEOUT" bash "${BASH_SOURCE[0]}" "$@"
fi

if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 PATH-TO-crane-wheel-load (an executable)" >&2
    exit 2
fi
binary="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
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
pids=()
cleanup() {
    local status=$?
    [[ $status -eq 124 ]] && echo "the end-to-end run took longer than $E2E_TIMEOUT s" >&2
    # The window manager goes before the X server it is a client of.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    if [[ $status -ne 0 && -s "$work/program.log" ]]; then
        echo "--- the program's own output:" >&2
        tail -n 50 "$work/program.log" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 124' TERM INT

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

# The caller's display, buses, theme and settings stay out: the run starts from nothing.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS SESSION_MANAGER
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS XMODIFIERS
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Xvfb picks a free display number itself and writes it to the pipe.
started=$SECONDS
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display_number <"$work/display" || {
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}
export DISPLAY=":$display_number"
wait_for "the X server on $DISPLAY" 100 xdotool getmouselocation

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for "the window manager" 100 wmctrl -m
echo "X server $DISPLAY and window manager ready in $((SECONDS - started)) s"

# Qt joins the accessibility bus only when asked to; the variables make it do so unconditionally.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONIOENCODING=utf-8 PYTHONDONTWRITEBYTECODE=1
export E2E_PROGRAM_LOG="$work/program.log"
dbus-run-session -- "$python" "$here/drive.py" "$binary" 2> >(grep -v -e 'Failed to set fd limit' \
    -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
echo "end-to-end run took $((SECONDS - started)) s"

#!/usr/bin/env bash
# Runs the real program on a private X server with a window manager and an accessibility bus,
# and drives it with real key presses and mouse clicks (drive.py). Needs no display of its own:
# it starts Xvfb on a free display number, openbox for focus and closing, and a D-Bus session.
# With --orca the same desktop runs the Orca screen reader in a Chinese session instead, and
# listen.py checks what Orca speaks as it is driven (speech goes to a null sound device).
#
# Usage: run-e2e.sh [--orca] PATH-TO-crane-wheel-load
set -euo pipefail

# The whole run, however it goes, ends within this many seconds. timeout runs the script in a
# process group of its own and signals all of it, so nothing started here outlives the limit.
E2E_TIMEOUT="${E2E_TIMEOUT:-150}"
if [[ -z "${E2E_UNDER_TIMEOUT:-}" ]]; then
    export E2E_UNDER_TIMEOUT=1
    exec timeout --kill-after=10 "$E2E_TIMEOUT" bash "${BASH_SOURCE[0]}" "$@"
fi

screen_reader=""
if [[ "${1:-}" == --orca ]]; then
    screen_reader=orca
    shift
fi
if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 [--orca] PATH-TO-crane-wheel-load (an executable)" >&2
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
if [[ $screen_reader == orca ]]; then
    for tool in orca speech-dispatcher localedef; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
        missing+=("speech-dispatcher-espeak-ng")
    [[ -e /usr/share/i18n/locales/zh_CN ]] || missing+=("locales")
fi
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "missing for the end-to-end test: ${missing[*]}" >&2
    echo "(Debian: xvfb openbox dbus at-spi2-core python3-pyatspi xdotool xclip wmctrl;" \
        "with --orca also orca speech-dispatcher speech-dispatcher-espeak-ng locales)" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/crane-e2e.XXXXXX")"
pids=()
# Every process started from here carries this mark in its environment, even one that detached
# itself (a D-Bus activated service, a daemon that forked): what still carries it at the end was
# left running, and fails the run.
export E2E_RUN_MARK="$work"
left_running() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
        if grep -qzx "E2E_RUN_MARK=$work" "$environ" 2>/dev/null; then echo "$pid"; fi
    done
}
cleanup() {
    local status=$?
    [[ $status -eq 124 ]] && echo "the end-to-end run took longer than $E2E_TIMEOUT s" >&2
    # The window manager goes before the X server it is a client of.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    # What was told to end may take a moment to go: at-spi-bus-launcher ends its own bus once
    # the session bus is gone.
    local stray
    for _ in {1..30}; do
        stray="$(left_running)"
        [[ -z "$stray" ]] && break
        sleep 0.1
    done
    if [[ -n "$stray" ]]; then
        echo "still running after the run, now killed:" >&2
        # shellcheck disable=SC2086
        ps -o pid=,args= -p ${stray//$'\n'/,} >&2 || true
        # shellcheck disable=SC2086
        kill -KILL $stray 2>/dev/null || true
        [[ $status -eq 0 ]] && status=1
    fi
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
driver="$here/drive.py"
if [[ $screen_reader == orca ]]; then
    # A Chinese session, as the program's users run it, from a locale made here: the machine
    # need not have generated it.
    mkdir "$work/locale"
    localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" 2>"$work/localedef.log" || {
        cat "$work/localedef.log" >&2
        exit 1
    }
    export LOCPATH="$work/locale" LANG=zh_CN.UTF-8 LANGUAGE=zh_CN
    # Speech reaches a null sound device through ALSA: without a sound server speech-dispatcher
    # would wait for PulseAudio and Orca would freeze at the first key. Settings stay in memory,
    # so that no dconf service is started.
    printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
    printf 'AudioOutputMethod "alsa"\nDisableAutoSpawn\n' \
        >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    export GSETTINGS_BACKEND=memory
    export E2E_WORK="$work"
    driver="$here/listen.py"
fi
dbus-run-session -- "$python" "$driver" "$binary" 2> >(grep -v -e 'Failed to set fd limit' \
    -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' >&2)
echo "end-to-end run took $((SECONDS - started)) s"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program on a private X server with a window manager and an accessibility bus,
# and drives it with real key presses and mouse clicks (drive.py). Needs no display of its own:
# it starts Xvfb on a free display number, openbox for focus and closing, and a D-Bus session.
# With --orca the same desktop runs the Orca screen reader in a Chinese session instead, and
# listen.py checks what Orca speaks as it is driven (speech goes to a null sound device). That
# Orca runs where it sees no other: a screen reader the user is running goes on undisturbed.
#
# Usage: run-e2e.sh [--orca] PATH-TO-crane-wheel-load
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"

# The whole run, however it goes, ends within this many seconds.
E2E_TIMEOUT="${E2E_TIMEOUT:-150}"
rerun_under_timeout E2E_UNDER_TIMEOUT "$E2E_TIMEOUT" "${BASH_SOURCE[0]}" "$@"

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
begin_marked_run "$work" "end-to-end run" "$E2E_TIMEOUT" program.log

# The run starts from nothing: no display, bus, theme or settings of the caller's.
started=$SECONDS
start_private_desktop "$work"
echo "X server $DISPLAY and window manager ready in $((SECONDS - started)) s"

# Qt joins the accessibility bus only when asked to; the variables make it do so unconditionally.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export PYTHONIOENCODING=utf-8 PYTHONDONTWRITEBYTECODE=1
export E2E_PROGRAM_LOG="$work/program.log"
driver="$here/drive.py"
session=()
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

    # Orca will not start while any other Orca of the same user runs (it asks pgrep), and the
    # developer running these tests may be using one. The session with the test's Orca runs in
    # a PID namespace of its own, where no process outside it is seen and none can be signalled;
    # its processes end with it, and its own /proc shows them alone. dbus-run-session is the
    # namespace's first process: it reaps what is orphaned there, and says so.
    if [[ $(id -u) -eq 0 ]]; then
        # unshare's --mount-proc first makes every mount private, which fails in a chroot,
        # whose root is no mount point. Here /proc alone is made private before a proc is
        # mounted on it, so that the mount stays in the namespace.
        session=(unshare --pid --fork --mount --propagation unchanged --kill-child bash -c
            'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"' namespace)
    else
        # A user other than root needs a user namespace, here one that maps the user to
        # itself; the mounts of a namespace of its own never reach the rest of the system.
        session=(unshare --user --map-current-user --pid --fork --mount-proc --kill-child)
    fi
    "${session[@]}" true || {
        echo "cannot make a PID namespace for the test's Orca: ${session[*]} failed" >&2
        exit 1
    }
    # Another Orca of this user, as Orca itself finds one: a process named orca. The test's Orca
    # must start beside it and leave it running.
    cp "$(command -v sleep)" "$work/orca"
    "$work/orca" infinity &
    other_orca=$!
    started_pids+=("$other_orca")
fi
"${session[@]}" dbus-run-session -- "$python" "$driver" "$binary" 2> >(grep -v \
    -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
    -e 'SpiRegistry daemon' -e 'ignoring unknown child process' >&2)
if [[ $screen_reader == orca ]]; then
    kill -0 "$other_orca" 2>/dev/null || {
        echo "the other Orca running beside the test did not survive it" >&2
        exit 1
    }
    echo "the other Orca running beside the test is still running"
fi
echo "end-to-end run took $((SECONDS - started)) s"

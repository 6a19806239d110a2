#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program typed into through the real Chinese input methods, ibus (ibus-libpinyin)
# and fcitx5 (its pinyin), on a private X server with a window manager and an accessibility
# bus (input_methods.py says what is checked). Needs no display of its own, and leaves the
# user's input methods alone: each daemon runs on the test's own X server and session bus, with
# a home and settings of the test's.
#
# With --canary, the same desktop serves tests/canary/ibus_plugin_canary.py and its probe instead:
# what Qt's ibus plugin does by itself.
#
# Usage: input-methods.sh [--canary PATH-TO-ibusPluginProbe | PATH-TO-crane-wheel-load]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib.sh"

# The whole run, however it goes, ends within this many seconds.
E2E_TIMEOUT="${E2E_TIMEOUT:-150}"
rerun_under_timeout E2E_IM_UNDER_TIMEOUT "$E2E_TIMEOUT" "${BASH_SOURCE[0]}" "$@"

driver="$here/input_methods.py"
if [[ "${1:-}" == --canary ]]; then
    driver="$here/../canary/ibus_plugin_canary.py"
    shift
fi
if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 [--canary PATH-TO-ibusPluginProbe | PATH-TO-crane-wheel-load]" >&2
    exit 2
fi
binary="$(realpath "$1")"
# Debian's interpreter: it has the pyatspi and IBus bindings, an interpreter earlier on PATH
# may not.
python=/usr/bin/python3

missing=()
for tool in Xvfb openbox dbus-run-session dbus-send xdotool wmctrl ibus-daemon ibus fcitx5 \
    "$python"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
"$python" -c 'import pyatspi' 2>/dev/null || missing+=("python3-pyatspi")
"$python" -c 'import gi; gi.require_version("IBus", "1.0")' 2>/dev/null ||
    missing+=("gir1.2-ibus-1.0")
[[ -x /usr/libexec/at-spi-bus-launcher ]] || missing+=("at-spi2-core")
[[ -x /usr/libexec/ibus-engine-libpinyin ]] || missing+=("ibus-libpinyin")
[[ -x /usr/libexec/ibus-memconf ]] || missing+=("ibus")
qt_plugins="$(dirname "$(ldd "$binary" | awk '/libQt6Gui/ {print $3}')")/qt6/plugins"
for plugin in ibus fcitx5; do
    [[ -e "$qt_plugins/platforminputcontexts/lib${plugin}platforminputcontextplugin.so" ]] ||
        missing+=("Qt's $plugin plugin")
done
for addon in pinyin fullwidth; do
    [[ -e "/usr/share/fcitx5/addon/$addon.conf" ]] || missing+=("fcitx5's $addon")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "missing for the input-method test: ${missing[*]}" >&2
    echo "(Debian: xvfb openbox dbus at-spi2-core python3-pyatspi xdotool wmctrl ibus" \
        "ibus-libpinyin gir1.2-ibus-1.0 fcitx5 fcitx5-chinese-addons fcitx5-module-fullwidth" \
        "fcitx5-frontend-qt6)" >&2
    exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/crane-im.XXXXXX")"
begin_marked_run "$work" "input-method run" "$E2E_TIMEOUT" program.log '*-*.log'

# The run starts from nothing: no display, bus, input method or settings of the caller's. The
# screen is large enough for the window at 200 %.
started=$SECONDS
start_private_desktop "$work" 1920x1200x24
echo "X server $DISPLAY and window manager ready in $((SECONDS - started)) s"

# Qt joins the accessibility bus only when asked to; the variables make it do so unconditionally.
# ibus keeps its settings in memory (ibus-memconf) and the engine reads GSettings' defaults.
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
export PYTHONIOENCODING=utf-8 PYTHONDONTWRITEBYTECODE=1
export E2E_PROGRAM_LOG="$work/program.log" E2E_WORK="$work"
dbus-run-session -- "$python" "$driver" "$binary" 2> >(grep -v \
    -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' \
    -e 'SpiRegistry daemon' -e 'ignoring unknown child process' >&2)
echo "input-method run took $((SECONDS - started)) s"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the Windows build (scripts/windows/cross-build.sh) under wine, in a wine prefix of its own:
#   1. the library's GoogleTest tables and the window's Qt Test programs, through ctest in
#      build/windows-build (the window tests on the offscreen platform, the glyphs and the
#      clipboard also with the real windows platform plugin, on a private Xvfb);
#   2. the portable zip unpacked into a folder with a blank and Chinese in its name, started on
#      a private Xvfb, the worked example typed and Enter pressed, the report copied through the
#      clipboard: it must be, byte for byte, the report the Linux program copies the same way;
#   3. the installer's manifest DPI-aware and its licence page naming its own button
#      (check-installer.py); the installer run silently, the installed program started from its
#      Start-menu shortcut, the uninstaller run silently, and nothing of the program left in the
#      prefix;
#   4. the readability tests with the windows platform plugin under Windows' high-contrast
#      black and white colour schemes.
#
#   bash scripts/windows/test-under-wine.sh PATH-TO-THE-LINUX-crane-wheel-load
#
# Needs wine64, Xvfb, xdotool, xclip and python3 (scripts/packages.sh, windows_packages).
set -euo pipefail

# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

# The whole run ends within this many seconds, whatever happens.
WINE_TEST_TIMEOUT="${WINE_TEST_TIMEOUT:-900}"
rerun_under_timeout WINE_TEST_UNDER_TIMEOUT "$WINE_TEST_TIMEOUT" "${BASH_SOURCE[0]}" "$@"

if [[ $# -ne 1 || ! -x "$1" ]]; then
    echo "usage: $0 PATH-TO-THE-LINUX-crane-wheel-load" >&2
    exit 2
fi
linux_program="$(realpath "$1")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build/windows-build"
out="$root/build/windows"
load_project_facts
# CPack names the zip, the folder in it and the installer after the program and the version.
packaged="$wheelload_program_name-$wheelload_version-win64"
zip="$out/$packaged.zip"
installer="$out/$packaged.exe"
title="$wheelload_display_name"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
for file in "$zip" "$installer" "$build/CTestTestfile.cmake"; do
    [[ -e "$file" ]] || { echo "$file is missing: run scripts/windows/cross-build.sh first" >&2; exit 1; }
done

scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-wine.XXXXXX")"
cleanup() {
    local status=$?
    [[ $status -eq 124 ]] && echo "the wine tests took longer than $WINE_TEST_TIMEOUT s" >&2
    "$wineserver" -k 2>/dev/null || true
    stop_started_processes
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 124' TERM INT


# Mono and Gecko are not packaged in Debian; without these overrides wineboot asks for them.
export WINEPREFIX="$scratch/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

step "Making a wine prefix"
start=$SECONDS
"$wine" wineboot --init >"$scratch/wineboot.log" 2>&1 || fail "wineboot: $(tail "$scratch/wineboot.log")"
"$wineserver" -w
echo "made in $((SECONDS - start)) s"

step "The library and window tests under wine"
# The tests with the windows platform plugin open their windows on it.
start_private_xvfb "$scratch" || fail "Xvfb did not start"
# The build tree's programs find the MinGW runtime and Qt's DLLs through WINEPATH. Qt Test
# writes to the debugger when its output is no console, which wine shows as debugstr lines.
qt_prefix="$(sed -n 's/^Qt6_DIR:PATH=\(.*\)\/lib\/cmake\/Qt6$/\1/p' "$build/CMakeCache.txt")"
runtime_dirs=("$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
    "$qt_prefix/bin")
winepath=""
for dir in "${runtime_dirs[@]}"; do winepath+="${winepath:+;}Z:${dir//\//\\}"; done
# Debian's wineserver wrapper starts the server with -p0: it shuts down as soon as no Windows
# program runs, so ctest's programs one after another (each program's test listing, then the
# tests themselves, many at once) would each meet a server starting or shutting down. One
# server for the whole run, with wine's own services started first by a program whose output
# goes to the log: the services keep the output of the program that starts them open, and a
# test whose output stays open never ends for ctest.
"$wineserver" -p
"$wine" cmd /c exit >"$scratch/services.log" 2>&1 || fail "wine: $(tail "$scratch/services.log")"
WINEPATH="$winepath" WINEDEBUG=-all,+debugstr \
    ctest --test-dir "$build" --output-on-failure --parallel "$(parallel_jobs)"
# The registry reaches the prefix's files when the server ends.
"$wineserver" -k
"$wineserver" -w

step "Starting the portable zip's program on a virtual X server"

# Types the worked example into the seven fields, presses Enter, and copies the report from the
# report box (four Tabs on from the last field) through the clipboard into the given file.
# Works without a window manager: the window is given the focus directly.
copy_worked_example_report() {
    local window="$1" report="$2"
    xdotool windowfocus --sync "$window"
    sleep 1
    local value
    for value in 10 20 4 0.3 22.5 1.5 4; do
        xdotool type --delay 20 "$value"
        xdotool key Tab
    done
    xdotool key shift+Tab Return
    sleep 0.5
    xdotool key Tab Tab Tab Tab
    # Copied again until the clipboard holds a whole report: its 22 lines, the last one
    # without a line break.
    for _ in $(seq 20); do
        xdotool key ctrl+a ctrl+c
        sleep 0.5
        xclip -selection clipboard -o >"$report" 2>/dev/null || true
        [[ "$(wc -l <"$report")" -ge 21 ]] && return 0
    done
    fail "no whole report in the clipboard: $(cat "$report")"
}
window_of() { # prints the window, waiting for it
    wait_for_window "$title" 30
}

unpacked="$scratch/下载 folder"
mkdir -p "$unpacked"
(cd "$unpacked" && unzip -q "$zip")
# The licences travel with the program, and the notice points to the Qt source shipped beside it.
folder="$unpacked/$packaged"
# The user's guide travels with it, the picture it shows beside it.
for file in docs/guide.zh-CN.md docs/screenshot.png; do
    [[ -s "$folder/$file" ]] || fail "the zip lacks $file"
done
# The program draws with Fusion, built into Qt: no style plugin travels with it.
[[ ! -e "$folder/plugins/styles" ]] || fail "the zip carries style plugins: $(ls "$folder/plugins/styles")"
for notice in LICENSE.txt QT-NOTICE.txt licences/LICENSE-OFL.txt licences/LGPL-3.0.txt \
    licences/GPL-3.0.txt licences/qt6-base-copyright.txt \
    licences/gcc-mingw-w64-x86-64-posix-runtime-copyright.txt \
    licences/mingw-w64-x86-64-dev-copyright.txt; do
    [[ -s "$folder/$notice" ]] || fail "the zip lacks $notice"
done
dsc="$(grep -o 'qt6-base_[^ ]*\.dsc' "$folder/QT-NOTICE.txt" | head -1)"
[[ -n "$dsc" && -f "$out/qt6-base-source/$dsc" ]] ||
    fail "the Qt source the notice names ($dsc) is not beside the packages"
"$wine" "$folder/$wheelload_program_name.exe" >"$scratch/zip-run.log" 2>&1 &
zip_run=$!
window="$(window_of)"
copy_worked_example_report "$window" "$scratch/windows-report.txt"
# What an X program is offered from the Windows clipboard: the text alone.
targets="$(xclip -selection clipboard -t TARGETS -o 2>/dev/null | tr '\n' ' ')"
echo "the clipboard offers: $targets"
grep -q 'UTF8_STRING' <<<"$targets" || fail "the clipboard offers no text: $targets"
if grep -qiE 'html|markdown|opendocument|rtf|rich' <<<"$targets"; then
    fail "the clipboard offers more than plain text: $targets"
fi
xdotool key --window "$window" alt+F4 2>/dev/null
wait_for "the program to end after Alt+F4" 100 bash -c "! kill -0 $zip_run"

step "The Linux program, driven the same way"
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$linux_program" >"$scratch/linux-run.log" 2>&1 &
linux_run=$!
window="$(window_of)"
copy_worked_example_report "$window" "$scratch/linux-report.txt"
kill "$linux_run"
wait "$linux_run" 2>/dev/null || true

[[ -s "$scratch/linux-report.txt" ]] || fail "the Linux program's report is empty"
grep -q '＝4143.333 kg' "$scratch/linux-report.txt" || fail "the Linux report lacks PKmin"
if ! cmp "$scratch/linux-report.txt" "$scratch/windows-report.txt"; then
    diff "$scratch/linux-report.txt" "$scratch/windows-report.txt" || true
    fail "the Windows program's report differs from the Linux program's"
fi
echo "the same $(wc -c <"$scratch/linux-report.txt") bytes from both"

step "The installer's manifest and licence page, read from the installer"
python3 "$root/scripts/windows/check-installer.py" "$installer" || fail "the installer is not as it should be"

step "Installing silently, starting from the Start menu, uninstalling"
drive_c="$WINEPREFIX/drive_c"
# What the prefix holds before, save the temporary files of Windows and the installers.
snapshot() {
    (cd "$drive_c" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | sort)
    grep -aiF -e cranewheelload -e "$wheelload_program_name" "$WINEPREFIX/user.reg" || true
}
snapshot >"$scratch/before"
"$wine" "$installer" /S >"$scratch/install.log" 2>&1 || fail "the installer failed"
"$wineserver" -w
local_appdata="$("$wine" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')"
install_dir="$("$wine" winepath -u "$local_appdata\\Programs\\$wheelload_program_name" 2>/dev/null)"
install_dir="${install_dir%/}"
for file in "$wheelload_program_name.exe" Qt6Core.dll plugins/platforms/qwindows.dll qt.conf \
    translations/qtbase_zh_CN.qm Uninstall.exe; do
    [[ -f "$install_dir/$file" ]] || fail "the installer did not install $file"
done
programs_menu="$("$wine" cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs"
shortcut="$programs_menu\\$title.lnk"
[[ -f "$("$wine" winepath -u "$shortcut" 2>/dev/null)" ]] || fail "no Start-menu shortcut $shortcut"
uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$wheelload_app_id"
# Exported as UTF-16: reg query would print the Chinese name in the console's code page.
"$wine" reg export "$uninstall_key" "Z:${scratch//\//\\}\\uninstall-key.reg" >/dev/null 2>&1 ||
    fail "the installer registered no uninstaller"
iconv -f UTF-16 -t UTF-8 "$scratch/uninstall-key.reg" >"$scratch/uninstall-key"
grep -q "^\"DisplayName\"=\"$title\"" "$scratch/uninstall-key" ||
    fail "the uninstall entry is not named $title: $(cat "$scratch/uninstall-key")"
grep -q '^"UninstallString"=' "$scratch/uninstall-key" || fail "the uninstall entry has no command"

"$wine" start "$shortcut" >"$scratch/shortcut-run.log" 2>&1
window="$(window_of)"
echo "the installed program is up, started from its shortcut"
xdotool key --window "$window" alt+F4 2>/dev/null
wait_for "the installed program to end" 100 bash -c '! xdotool search --onlyvisible --name "^'"$title"'\$"'
"$wineserver" -w

"$wine" "$install_dir/Uninstall.exe" /S >"$scratch/uninstall.log" 2>&1 || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself in the temporary folder; wait for it to finish.
"$wineserver" -w
snapshot >"$scratch/after"
if ! diff -u "$scratch/before" "$scratch/after"; then
    fail "the uninstaller left the above behind"
fi
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstaller left its registry entry behind"
fi
echo "installed, started and uninstalled without a trace"

# The readability tests, texts and outlines, under each high-contrast scheme (its .reg file, and
# whether its window is light or dark). Last, as a scheme stays in the prefix. The platform
# plugin reads Windows' colours, and the program's Fusion style draws with them.
for scheme in black:dark white:light; do
    step "The readability tests under Windows' high-contrast ${scheme%%:*} scheme"
    "$wine" reg import "Z:${root//\//\\}\\scripts\\windows\\high-contrast-${scheme%%:*}.reg" \
        >"$scratch/scheme.log" 2>&1 || fail "reg import: $(cat "$scratch/scheme.log")"
    "$wineserver" -w
    if ! WINEPATH="$winepath" WINEDEBUG=-all,+debugstr READABILITY_THEME="${scheme#*:}" \
        "$wine" "$build/ui/readability_tests.exe" -platform windows >"$scratch/contrast.log" 2>&1; then
        grep -E 'FAIL|Loc|QINFO' "$scratch/contrast.log" | sed 's/.*OutputDebugStringA "//' >&2 || true
        fail "the window does not read under the high-contrast ${scheme%%:*} scheme"
    fi
    grep -E 'QINFO|Totals' "$scratch/contrast.log" | sed 's/.*OutputDebugStringA "//; s/\\n"$//'
done

printf '\nThe Windows build passes under wine.\n'

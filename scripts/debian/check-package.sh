#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package built from the source package (scripts/debian/build.sh) end to
# end: the desktop entry and the metainfo pass their validators, the package holds the files a
# desktop needs and depends on what the program loads, and the program unpacked from it opens
# its window on an X server, with its icon and Qt's Chinese translation loaded and without Qt's
# SVG support. lintian and autopkgtest have run in the build.
#
#   bash scripts/debian/check-package.sh PATH-TO-THE-.deb
#
# Installs what it needs and lacks with apt-get first, and what the package depends on with
# apt-get satisfy where that is not all met already (as root: sudo unless it runs as root).
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 PATH-TO-THE-.deb" >&2
    exit 2
fi
[ -f "$1" ] || { echo "no package $1" >&2; exit 1; }
deb="$(realpath "$1")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${package_packages[@]}"
load_project_facts
cd "$root"

package="$wheelload_program_name"
window_title="$wheelload_display_name"

scratch="$(mktemp -d)"
session_pid=""
app_pid=""
cleanup() {
    local status=$? log
    # What the X server and the program said is what tells a failure's cause.
    if [ "$status" -ne 0 ]; then
        for log in xvfb.log app.log; do
            if [ -s "$scratch/$log" ]; then
                echo "--- $log:" >&2
                tail -n 30 "$scratch/$log" >&2
            fi
        done
    fi
    for pid in "$app_pid" "$session_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    stop_started_processes
    rm -rf "$scratch"
}
trap cleanup EXIT


tools=(desktop-file-validate appstreamcli dpkg-deb Xvfb xwininfo xprop xdotool strace dbus-run-session)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

step "Checking the package's control fields"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package is $(field Package)"
version="$(field Version)"
upstream_version="${version%-*}"
[ "$upstream_version" = "$wheelload_version" ] ||
    fail "the package is of version $version, the project of $wheelload_version"
[ "$(field Section)" = science ] || fail "Section is $(field Section)"
depends="$(field Depends)"
# The schematic and the icon are drawn without Qt's SVG module, which Windows builds lack.
if grep -Eq "(^|, )libqt6svg6( |,|$)" <<<"$depends"; then fail "Depends names libqt6svg6: $depends"; fi
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n libc6; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# A CJK font for the window title that the desktop draws in the system's fonts.
recommends="$(field Recommends)"
for needed in qt6-wayland "$title_font_package"; do
    grep -Fq "$needed" <<<"$recommends" || fail "Recommends lacks $needed: $recommends"
done

# What the package depends on is installed here first, as apt would install the package: a
# machine that has built nothing with Qt lacks it. dpkg-checkbuilddeps reads the relations, the
# alternatives and the versions as dpkg does, without root: where all are met, apt is left alone.
if ! dpkg-checkbuilddeps -d "$depends" /dev/null 2>/dev/null; then
    by_hand="apt-get update && apt-get satisfy --no-install-recommends \"$depends\""
    wait_for_lock=(-o DPkg::Lock::Timeout=600)
    if can_run_as_root "$by_hand"; then
        as_root apt-get "${wait_for_lock[@]}" update -qq &&
            DEBIAN_FRONTEND=noninteractive as_root apt-get "${wait_for_lock[@]}" satisfy \
                -y -qq --no-install-recommends "$depends" ||
            echo "apt-get could not install all of it" >&2
    fi
fi
# Every dependency must be met by what is installed here, or the unpacked program below would be
# running on libraries the package did not ask for.
IFS=',' read -ra relations <<<"$depends"
for relation in "${relations[@]}"; do
    dpkg-checkbuilddeps -d "$relation" /dev/null 2>/dev/null ||
        fail "dependency not met on this machine:$relation"
done
echo "every dependency is installed"

step "Unpacking the package into a scratch root"
unpacked="$scratch/root"
dpkg-deb -x "$deb" "$unpacked"
binary="$unpacked/usr/bin/$package"
[ -x "$binary" ] || fail "$binary is not executable"
# The ID the program gives itself as its desktop file name: the package must install the
# desktop entry, and the metainfo that launches it, under exactly that name, or Wayland
# compositors find neither.
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f ${metainfo[0]} ]] || fail "not one metainfo file: ${metainfo[*]}"
app_id="$(basename "${metainfo[0]}" .metainfo.xml)"
[ "$app_id" = "$wheelload_app_id" ] || fail "the metainfo is named $app_id, not $wheelload_app_id"
grep -aqF "$app_id" "$binary" || fail "the program does not call itself $app_id"
echo "application ID $app_id"

step "Checking the package's files"
expected_files=(
    "usr/bin/$package"
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$package.svg"
    "usr/share/doc/$package/copyright"
    "usr/share/doc/$package/changelog.Debian.gz"
    "usr/share/lintian/overrides/$package"
    "usr/share/man/man1/$package.1.gz"
    "usr/share/man/zh_CN/man1/$package.1.gz"
    "usr/share/doc/$package/guide.zh-CN.md.gz"
    "usr/share/doc/$package/screenshot.png"
)
dpkg-deb -c "$deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' |
    sort >"$scratch/deb-files"
for size in "${wheelload_icon_sizes[@]}"; do
    expected_files+=("usr/share/icons/hicolor/${size}x$size/apps/$package.png")
done
printf '%s\n' "${expected_files[@]}" | sort >"$scratch/expected-files"
diff -u "$scratch/expected-files" "$scratch/deb-files" || fail "the package holds other files"

step "Validating the desktop entry and the metainfo"
metainfo_file="$unpacked/usr/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$unpacked/usr/share/applications/$app_id.desktop"
# appstreamcli fails on any error or warning; infos and pedantic hints pass.
appstreamcli validate --no-net "$metainfo_file"
appstreamcli validate-tree --no-net "$unpacked/usr"
grep -q "<id>$app_id</id>" "$metainfo_file" || fail "the metainfo's ID is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo_file" ||
    fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$wheelload_version\" date=\"$wheelload_release_date\"/>" \
    "$metainfo_file" ||
    fail "the metainfo's latest release is not $wheelload_version of $wheelload_release_date"
grep -qx "Name\[zh_CN\]=$wheelload_display_name" \
    "$unpacked/usr/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not name the program $wheelload_display_name"
check_no_run_path "$binary"
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$unpacked/usr/share/applications/$app_id.desktop")"
[ -x "$unpacked/usr/bin/$exec_name" ] ||
    fail "the desktop entry starts $exec_name, which the package lacks"
icon_name="$(sed -n 's/^Icon=//p' "$unpacked/usr/share/applications/$app_id.desktop")"
[ -f "$unpacked/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] ||
    fail "the desktop entry's icon $icon_name is not in the package"

step "Reading the manual pages as man shows them"
# man-db finds the Chinese page under zh_CN/ by the language asked for; groff's warnings (a line
# it cannot break or fill) are what lintian reports of a page, so any fails here.
for language in en zh_CN; do
    LC_ALL=C.UTF-8 MANWIDTH=80 MANPATH="$unpacked/usr/share/man" \
        man --warnings -E UTF-8 -L "$language" "$package" >"$scratch/man-$language" \
        2>"$scratch/man-$language.warnings" || fail "man -L $language $package failed"
    [ ! -s "$scratch/man-$language.warnings" ] ||
        fail "groff warns of the $language page: $(cat "$scratch/man-$language.warnings")"
done
grep -q "吊车轮压计算" "$scratch/man-zh_CN" || fail "man -L zh_CN does not show the Chinese page"
grep -q "wheel-load calculator" "$scratch/man-en" || fail "man -L en does not show the English page"
cat "$scratch/man-zh_CN"

step "Starting the unpacked program on a virtual X server"
start_private_xvfb "$scratch" || fail "Xvfb did not start"
# The program is started only once the server answers a client of its own. A program that still
# cannot connect leaves the X sockets on record: which servers listen where.
if ! wait_for "the X server on $DISPLAY" 100 xwininfo -root; then
    grep -ao '@*/tmp/.X11-unix/X[0-9]*' /proc/net/unix | sort | uniq -c >&2 || true
    fail "the X server on $DISPLAY does not answer"
fi

# strace shows which files the program opens: Qt's translation is loaded by path at run time.
# The program gets a session bus of its own, as on a desktop. Without one, its accessibility
# bridge autolaunches a bus whose daemons descend from the traced program: strace -f then keeps
# following them after the program has ended, and they outlive the check.
env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS \
    QT_QPA_PLATFORM=xcb QT_DEBUG_PLUGINS=1 WHEELLOAD_RUN_MARK="$scratch" \
    dbus-run-session -- strace -f -qq -e trace=openat -o "$scratch/opened" "$binary" \
    >"$scratch/app.log" 2>&1 &
session_pid=$!
if ! window="$(wait_for_window "$window_title" 15 "$session_pid")"; then
    echo "X sockets now:" >&2
    grep -ao '@*/tmp/.X11-unix/X[0-9]*' /proc/net/unix | sort | uniq -c >&2 || true
    xwininfo -root >&2 || true
    fail "the program opened no window: $(tail -20 "$scratch/app.log")"
fi
echo "window $window is up"
# Give the window time to paint before it is closed, so that painting is part of the check; its
# icon follows the first frame.
sleep 1
xprop -id "$window" >"$scratch/window-properties"
grep -F "WM_CLASS(STRING) = \"$package\"" "$scratch/window-properties" >/dev/null ||
    fail "the window's WM_CLASS is not $package"
# X11 window managers get every size up to 64 pixels; Qt keeps larger ones for itself.
for size in 16 24 32 48 64; do
    grep -F "Icon ($size x $size)" "$scratch/window-properties" >/dev/null ||
        fail "the window has no $size-pixel icon"
done
# strace runs the program as its child: it is the window's process that is ended, and with it
# strace and the session bus.
app_pid="$(sed -n 's/^_NET_WM_PID(CARDINAL) = //p' "$scratch/window-properties")"
[ -n "$app_pid" ] || fail "the window does not tell its process"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after opening its window"
kill "$app_pid"
app_pid=""
timeout 10 tail --pid="$session_pid" -f /dev/null ||
    fail "strace and the session bus did not end with the program"
session_pid=""
# Nothing started for the program, the buses and the accessibility launcher that D-Bus activated
# included, may outlive it.
stop_marked_leftovers "$scratch" || fail "processes started for the program outlived it"

if grep -aiE 'cannot load|could not load|failed to load|not a valid|QXcbConnection: Could' \
    "$scratch/app.log"; then
    fail "the program could not load part of Qt"
fi
# Qt reads every plugin's metadata from its file; loading one is what QT_DEBUG_PLUGINS reports.
if grep -aE 'libqsvg[a-z]*\.so" loaded library' "$scratch/app.log" ||
    grep -aE 'libQt6Svg\.so[.0-9]*", O_RDONLY[^=]*= [0-9]+$' "$scratch/opened"; then
    fail "the program loaded Qt's SVG support"
fi
grep -aq 'platforms/libqxcb.so" loaded library' "$scratch/app.log" ||
    fail "the X11 platform plugin was not loaded"
grep -aE 'qtbase_zh_CN\.qm", O_RDONLY[^=]*= [0-9]+$' "$scratch/opened" >/dev/null ||
    fail "Qt's Chinese translation was not loaded"
translation="$(grep -aoE '"[^"]*qtbase_zh_CN\.qm"' "$scratch/opened" | tail -1 | tr -d '"')"
dpkg -S "$translation" | grep '^qt6-translations-l10n:' >/dev/null ||
    fail "$translation does not come from qt6-translations-l10n"

printf '\nThe package %s is good.\n' "$(basename "$deb")"

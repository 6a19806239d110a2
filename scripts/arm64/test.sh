#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the arm64 build (scripts/cross-build.sh arm64) under qemu-aarch64-static, with the sysroot's
# libraries and Qt plugins:
#   1. the library's GoogleTest tables and the window's Qt Test programs, through ctest in
#      build/arm64-build (the window tests on the offscreen platform);
#   2. the package: an arm64 package whose program is an arm64 executable, holding the same
#      files and naming the same dependencies as the native package given (as dpkg-shlibdeps
#      found them there), and whose program, unpacked, starts and keeps running.
#
#   bash scripts/arm64/test.sh PATH-TO-THE-NATIVE-.deb
set -euo pipefail

if [[ $# -ne 1 || ! -f "$1" ]]; then
    echo "usage: $0 PATH-TO-THE-NATIVE-.deb (packaging/linux/check-package.sh builds it)" >&2
    exit 2
fi
native_deb="$(realpath "$1")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
build="$root/build/arm64-build"
version="$(sed -n 's/^project([^)]*VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
deb="$root/build/arm64/crane-wheel-load_${version}_arm64.deb"
for file in "$deb" "$build/CTestTestfile.cmake"; do
    [[ -e "$file" ]] || { echo "$file is missing: run scripts/cross-build.sh arm64 first" >&2; exit 1; }
done
sysroot="$(sed -n 's/^CMAKE_SYSROOT:[A-Z]*=//p' "$build/CMakeCache.txt")"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-arm64.XXXXXX")"
app_pid=""
cleanup() {
    if [[ -n "$app_pid" ]]; then kill "$app_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT


# Qt looks for its plugins where the arm64 packages put them, which is inside the sysroot here.
export QT_PLUGIN_PATH="$sysroot/usr/lib/aarch64-linux-gnu/qt6/plugins"
unset DISPLAY WAYLAND_DISPLAY

step "The library and window tests under qemu"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"

step "Checking the arm64 package against the native one"
[[ "$(dpkg-deb -f "$deb" Architecture)" == arm64 ]] || fail "the package is not for arm64"
for field in Package Version Section Depends Recommends; do
    [[ "$(dpkg-deb -f "$deb" "$field")" == "$(dpkg-deb -f "$native_deb" "$field")" ]] ||
        fail "$field differs: $(dpkg-deb -f "$deb" "$field") against $(dpkg-deb -f "$native_deb" "$field")"
done
files() { dpkg-deb -c "$1" | awk '{ print $1, $6 }' | sort; }
diff -u <(files "$native_deb") <(files "$deb") || fail "the packages hold different files"
dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/bin/crane-wheel-load"
file "$program" | grep -q 'ARM aarch64' || fail "$(file "$program")"
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    fail "the installed program carries a run path"
fi
echo "arm64, the same files and dependencies as $(basename "$native_deb")"

step "Starting the packaged program under qemu"
QT_DEBUG_PLUGINS=1 qemu-aarch64-static -L "$sysroot" "$program" -platform offscreen \
    >"$scratch/app.log" 2>&1 &
app_pid=$!
sleep 5
kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(tail -20 "$scratch/app.log")"
if grep -aiE 'cannot load|could not load|failed to load' "$scratch/app.log"; then
    fail "the program could not load part of Qt"
fi
echo "it runs"

printf '\nThe arm64 build passes under qemu.\n'

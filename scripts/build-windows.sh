#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows x86-64 program on Debian, with MinGW-w64 and a qtbase built from Debian's
# own source (cached under ~/.cache, see scripts/windows/build-qtbase.sh), and puts into
# build/windows/:
#   crane-wheel-load-<version>-win64.zip   the portable folder: unpack anywhere and run
#   crane-wheel-load-<version>-win64.exe   the installer, per user, no administrator rights
#   qt6-base-source/                       Debian's source package of the Qt DLLs they carry
# The build tree, with the tests for wine, is build/windows-build/; scripts/windows/test.sh runs
# them. Installs what is missing with apt-get first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${windows_packages[@]}"

jobs="${WHEELLOAD_JOBS:-$(nproc)}"
qt="$(bash "$root/scripts/windows/build-qtbase.sh" | tail -1)"
gtest="$(bash "$root/scripts/windows/build-googletest.sh" | tail -1)"

build="$root/build/windows-build"
out="$root/build/windows"
logged "$build.configure.log" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt;$gtest" -DCMAKE_PREFIX_PATH="$qt;$gtest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING=ON
cmake --build "$build" --parallel "$jobs"

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G "ZIP;NSIS" -B "$build/packages" >/dev/null)
cp "$build"/packages/*.zip "$build"/packages/*.exe "$out/"
# The exact source of the Qt DLLs the packages carry, as their notice says.
mkdir "$out/qt6-base-source"
cp "$qt"/debian-source/qt6-base_* "$out/qt6-base-source/"
ls -l "$out"

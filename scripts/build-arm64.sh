#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the whole project for Linux arm64 on Debian, against a sysroot of Debian's arm64
# packages (cached under ~/.cache, see scripts/arm64/make-sysroot.sh), and puts the arm64
# package crane-wheel-load_<version>_arm64.deb into build/arm64/. The build tree, with the
# tests for qemu, is build/arm64-build/; scripts/arm64/test.sh runs them. Installs what is
# missing with apt-get first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${arm64_packages[@]}"

jobs="${WHEELLOAD_JOBS:-$(nproc)}"
sysroot="$(bash "$root/scripts/arm64/make-sysroot.sh" | tail -1)"

build="$root/build/arm64-build"
out="$root/build/arm64"
logged "$build.configure.log" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DCMAKE_SYSROOT="$sysroot" -DCMAKE_INSTALL_PREFIX=/usr \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_TESTING=ON
cmake --build "$build" --parallel "$jobs"

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$build/packages" >/dev/null)
cp "$build"/packages/*.deb "$out/"
ls -l "$out"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds GoogleTest for Windows x86-64 (MinGW-w64) from Debian's source of it in
# /usr/src/googletest (package googletest), for the library's tests under wine.
#
#   bash scripts/windows/build-googletest.sh     # prints the install prefix as its last line
#
# Cached like Qt for Windows, keyed by the GoogleTest and compiler versions.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${windows_packages[@]}" >&2

cache="$cache_folder"
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
compiler_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
prefix="$cache/googletest-${gtest_version//[^A-Za-z0-9.]/_}-mingw64-gcc$compiler_version"
mkdir -p "$cache"
exec 9>"$cache/googletest-mingw64.lock"
flock 9

if [ ! -f "$prefix/.complete" ]; then
    work="$(mktemp -d "$cache/googletest-work-XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    rm -rf "$prefix"
    logged "$work/configure.log" cmake -S /usr/src/googletest -B "$work" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/x86_64-w64-mingw32.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF
    logged "$work/build.log" cmake --build "$work" --parallel "$(parallel_jobs)"
    cmake --install "$work" >/dev/null
    touch "$prefix/.complete"
fi
echo "$prefix"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything (installing what is missing) and runs every test: the plain build, the same
# tests under AddressSanitizer and UBSan, the fuzz smoke runs, the package check, the Windows
# build under wine and the arm64 build under qemu.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${test_packages[@]}" \
    "${windows_packages[@]}" "${arm64_packages[@]}"

jobs="$(nproc)"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build "$build" --parallel "$jobs"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"

# Every test again under AddressSanitizer and UBSan; any sanitizer report fails the test.
sanitize="$root/build/sanitize"
cmake -S "$root" -B "$sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DWHEELLOAD_SANITIZE=ON
cmake --build "$sanitize" --parallel "$jobs"
ctest --test-dir "$sanitize" --output-on-failure --parallel "$jobs"

# libFuzzer smoke runs with clang: a fixed number of inputs per target, about a minute in all.
bash "$root/fuzz/run-fuzzers.sh"

# The installable program: desktop entry and metainfo validated, the .deb built, unpacked and
# started.
bash "$root/packaging/linux/check-package.sh" "$root/build/package"

# The Windows program, cross-built with MinGW-w64 (Qt for Windows is built once and cached in
# ~/.cache), tested under wine: the tests, the portable zip against the Linux report, the
# installer.
bash "$root/scripts/build-windows.sh"
bash "$root/scripts/windows/test.sh" "$build/ui/crane-wheel-load"

# The arm64 package, cross-built against a sysroot of Debian's arm64 packages (cached in
# ~/.cache), its tests under qemu, and the package against the native one.
bash "$root/scripts/build-arm64.sh"
bash "$root/scripts/arm64/test.sh" "$root"/build/package/crane-wheel-load_*_amd64.deb

#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test: the plain build, the same
# tests under AddressSanitizer and UBSan, the fuzz smoke runs and the package check.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${test_packages[@]}"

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

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build"
exec "$build/ui/crane-wheel-load" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}"

cd "$root"
cmake --preset release
cmake --build --preset release
exec build/release/ui/crane-wheel-load "$@"

#!/usr/bin/env bash
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/packages.sh"
bash "$root/scripts/install-deps.sh" "${build_packages[@]}"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build"
if [ -x "$build/ui/crane-wheel-load" ]; then
    exec "$build/ui/crane-wheel-load" "$@"
fi
echo "Built the calculation library; the window is not part of this build yet."

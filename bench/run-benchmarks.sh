#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmarks as a Release build in build/bench and runs them: the program's start-up
# against the fair floor (a window with one line of Chinese in the program's font) and an empty
# Qt window, in a desktop-like session; then one calculation run through the library and into
# the window. Prints the results; not a test.
#
#   bash bench/run-benchmarks.sh [ROUNDS]    # ROUNDS rounds of start-ups, 20 unless given
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-20}"
source "$root/scripts/lib.sh"
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${bench_packages[@]}"

build="$root/build/bench"
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bench="$build/bench"

# A session like a desktop's: Xvfb at 96 dpi, openbox, a session bus with the accessibility bus
# running. Without a session bus the first label would start one (dbus-launch), in the program
# before its first frame but in an empty window after it.
echo
timeout 900 bash "$root/scripts/desktop-session.sh" "$bench/startup_compare" "$rounds" \
    "program=$build/ui/crane-wheel-load" "floor=$bench/startup_floor" \
    "empty=$bench/startup_empty"
echo
# Qt warns on every start when this is missing.
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
# The first repetition runs on cold caches and is often the slowest; the median leaves it out.
XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen timeout 600 "$bench/calculation_bench" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#!/usr/bin/env bash
# Builds the benchmarks as a Release build in build/bench and runs them: the program's start-up
# against an empty Qt window, on a virtual X server and on Qt's offscreen platform, split up by a
# window with one label; then one calculation run through the library and into the window.
# Prints the results; not a test.
#
#   bash bench/run-benchmarks.sh [RUNS]    # RUNS start-ups of each program, 20 unless given
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-20}"
source "$root/scripts/lib.sh"
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" libbenchmark-dev xvfb

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DWHEELLOAD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
bench="$build/bench"

scratch="$(mktemp -d)"
cleanup() {
    stop_started_processes
    rm -rf "$scratch"
}
trap cleanup EXIT

# Qt warns on every start when this is missing; the programs would differ only in the noise.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

# Only the first comparison runs on it; the others use Qt's offscreen platform.
start_private_xvfb "$scratch"

compare() { timeout 600 "$bench/startup_compare" "$runs" "$@"; }
program="program=$bench/startup_product"
empty="empty-window=$bench/startup_empty"
label="label-window=$bench/startup_label"

echo
QT_QPA_PLATFORM=xcb compare "$program" "$empty"
echo
QT_QPA_PLATFORM=offscreen compare "$program" "$empty"
# Where the difference comes from: the set-up and showing any text at all, then the window's
# own controls.
echo
QT_QPA_PLATFORM=offscreen compare "$label" "$empty"
echo
QT_QPA_PLATFORM=offscreen compare "$program" "$label"
echo
# The first repetition runs on cold caches and is often the slowest; the median leaves it out.
QT_QPA_PLATFORM=offscreen timeout 600 "$bench/calculation_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true

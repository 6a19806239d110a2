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
# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
bash "$root/scripts/install-deps.sh" "${build_packages[@]}" libbenchmark-dev xvfb

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DWHEELLOAD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" >/dev/null
bench="$build/bench"

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# Qt warns on every start when this is missing; the programs would differ only in the noise.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; exit 1; }

compare() { timeout 600 "$bench/startup_compare" "$runs" "$@"; }
program="program=$bench/startup_product"
empty="empty-window=$bench/startup_empty"
label="label-window=$bench/startup_label"

echo
DISPLAY=":$(head -1 "$scratch/display")" QT_QPA_PLATFORM=xcb compare "$program" "$empty"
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

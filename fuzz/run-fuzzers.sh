#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang in build/fuzz and runs each one on a scratch copy of
# its seed corpus, so that the corpus in the repository stays as it is.
#
#   fuzz/run-fuzzers.sh          smoke run: a fixed number of inputs per target, about 30 s each
#   fuzz/run-fuzzers.sh RUNS     RUNS inputs per target (or FUZZ_RUNS=RUNS in the environment)
#   fuzz/run-fuzzers.sh --long   10 minutes per target (FUZZ_SECONDS=S for another time)
#
# The fuzzer's seed is fixed, so a run of a given number of inputs repeats itself on the same
# build. An input that breaks an invariant is saved in build/fuzz/artifacts/, the fuzzer's
# report is shown and the script fails. Installs clang and what else it lacks with apt-get first;
# the fuzz preset builds the library without the window.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
build="$root/build/fuzz"
targets=(fuzz_readFieldNumber fuzz_calculationRun)
# About 30 s each on a 15-core development machine; the targets differ in cost per input.
declare -A smokeRuns=([fuzz_readFieldNumber]=250000 [fuzz_calculationRun]=210000)

runs="${FUZZ_RUNS:-}"
seconds=""
case "${1:-}" in
"") ;;
--long) seconds="${FUZZ_SECONDS:-600}" ;;
*[!0-9]*)
    echo "usage: $0 [RUNS | --long]" >&2
    exit 2
    ;;
*) runs="$1" ;;
esac
# A count libFuzzer cannot read it takes for none: the run would pass having fuzzed nothing.
for count in "$runs" "$seconds"; do
    if [[ $count == *[!0-9]* ]]; then
        echo "not a whole number: $count (FUZZ_RUNS, FUZZ_SECONDS)" >&2
        exit 2
    fi
done

install_missing_packages "${fuzz_packages[@]}"
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for target in "${targets[@]}"; do
    cp -r "$root/fuzz/corpus/$target" "$scratch/$target"
    if [ -n "$seconds" ]; then
        limit=(-max_total_time="$seconds")
    else
        limit=(-runs="${runs:-${smokeRuns[$target]}}")
    fi
    log="$build/$target.log"
    started=$SECONDS
    if ! "$build/fuzz/$target" -seed=1 "${limit[@]}" -max_len=1024 -timeout=10 \
        -artifact_prefix="$build/artifacts/$target-" "$scratch/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target FAILED: the input is saved under $build/artifacts/, the log in $log" >&2
        exit 1
    fi
    echo "$target: $(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1) (wall $((SECONDS - started)) s)"
done

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test, stage by stage, each stage installing with apt-get the packages it
# needs and lacks:
#
#   bash scripts/test.sh                    every stage but loong64, in the order below
#   bash scripts/test.sh package windows    just those stages (loong64 among them if named)
#   bash scripts/test.sh --here [STAGE...]  in this tree, reusing its build/ (quicker, but
#                                           blind to what a fresh clone lacks)
#
#   native    the dev preset's tests (library, window, end to end, Orca, memcheck, the start-up's
#             instruction count), the program started as scripts/run.sh starts it, and one
#             round of the benchmarks
#   sanitize  the same tests built with AddressSanitizer and UBSan
#   fuzz      a smoke run of the libFuzzer targets (fuzz/run-fuzzers.sh)
#   package   the Debian source package built clean for Debian 12 (scripts/debian/build.sh),
#             its tests, lintian and autopkgtest, and the package checked end to end
#             (scripts/debian/check-package.sh) and built again to be compared byte for byte
#             (scripts/check-reproducible.sh); then cross-built for arm64 and tested under
#             qemu against the amd64 package (scripts/debian/compare-architectures.sh)
#   trixie    the same source package built clean for Debian 13 (Qt 6.8), with its tests,
#             lintian and autopkgtest
#   windows   the Windows build (scripts/windows/cross-build.sh) tested under wine, and built
#             again to be compared byte for byte (scripts/check-reproducible.sh)
#   loong64   the source package built for loong64 on Debian's next release, forky (Qt 6.11),
#             in a loong64 root under qemu, with its tests. Not run unless named: everything in
#             it is emulated, compiler included, which on a machine of 2 cores would take the
#             whole command past what a CI run may take.
#
# Each stage runs in a fresh copy of the tree under test, build/stages/STAGE/ (the working tree
# as it is, uncommitted changes and new files included, without build/), and runs there exactly
# the commands the README gives: a command that works only after another has made something
# fails here as it would on a fresh clone. The copies stay for a look after the run. The last
# line counts the stages that passed and failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

default_stages=(native sanitize fuzz package trixie windows)
all_stages=("${default_stages[@]}" loong64)
jobs="$(nproc)"

# The stages, each run from the root of the tree it tests.
stage_native() {
    install_missing_packages "${build_packages[@]}" "${native_test_packages[@]}"
    CTEST_PARALLEL_LEVEL="$jobs" cmake --workflow --preset dev
    check_quick_start
    # The benchmarks, one round: they must build and run; their figures fail nothing.
    bash bench/run-benchmarks.sh 1
}
stage_sanitize() {
    install_missing_packages "${build_packages[@]}" "${native_test_packages[@]}"
    CTEST_PARALLEL_LEVEL="$jobs" cmake --workflow --preset sanitize
}
stage_fuzz() {
    bash fuzz/run-fuzzers.sh
}
stage_package() {
    bash scripts/debian/check-package.sh
    bash scripts/check-reproducible.sh debian
    bash scripts/debian/build.sh bookworm arm64
    bash scripts/debian/compare-architectures.sh build/debian/bookworm-arm64 build/debian/bookworm-amd64
}
stage_trixie() {
    bash scripts/debian/build.sh trixie
}
stage_windows() {
    bash scripts/windows/cross-build.sh
    # The Windows program's report must be the Linux program's, byte for byte.
    cmake --preset release >/dev/null
    cmake --build --preset release
    # shellcheck source=cmake/shellFacts.sh.in
    source build/release/facts.sh
    bash scripts/windows/test-under-wine.sh "build/release/ui/$wheelload_program_name"
    bash scripts/check-reproducible.sh windows
}
stage_loong64() {
    bash scripts/debian/build.sh forky loong64
}

# The quick start's first command, as a new user types it: it builds the program and starts it.
# Here it starts on an X server of its own and must open its window and end when it is closed.
check_quick_start() {
    local session title window="" run
    load_project_facts
    title="$wheelload_display_name"
    session="$(mktemp -d "${TMPDIR:-/tmp}/crane-quick-start.XXXXXX")"
    (
        trap 'stop_started_processes; rm -rf "$session"' EXIT
        start_private_desktop "$session"
        bash scripts/run.sh >"$session/run.log" 2>&1 &
        run=$!
        for _ in $(seq 1200); do
            kill -0 "$run" 2>/dev/null ||
                fail "scripts/run.sh ended early: $(tail "$session/run.log")"
            window="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null |
                head -1)" || true
            [[ -n "$window" ]] && break
            sleep 0.1
        done
        [[ -n "$window" ]] || fail "scripts/run.sh opened no window titled $title in 120 s"
        wmctrl -i -c "$window"
        timeout 20 tail --pid="$run" -f /dev/null || fail "the program did not end when closed"
        wait "$run" || fail "scripts/run.sh ended with status $?: $(tail "$session/run.log")"
        echo "scripts/run.sh built the program and started it; closed, it ended"
    )
}

here=""
if [[ "${1:-}" == --here ]]; then
    here=yes
    shift
fi
stages=("$@")
[[ ${#stages[@]} -gt 0 ]] || stages=("${default_stages[@]}")
for stage in "${stages[@]}"; do
    if ! declare -F "stage_$stage" >/dev/null; then
        echo "unknown stage $stage; the stages are: ${all_stages[*]}" >&2
        exit 2
    fi
done

# With --here: the stages in this tree, the first failure ending the script.
if [[ -n $here ]]; then
    for stage in "${stages[@]}"; do
        cd "$root"
        "stage_$stage"
    done
    exit 0
fi

# What later stages make once and cache, and no earlier stage needs, is made beside the earlier
# stages at the lowest priority, in the time their downloads and single-threaded steps leave
# idle (valgrind, the emulated tests, lintian, dpkg); they keep the processor whenever they want
# it. That is the Debian build roots, mostly downloads and unpacking, and then Qt for Windows,
# built from source, the longest step of a first run. A stage that needs one waits for it (each
# is made one at a time, under a lock), or makes it itself if it failed. Their packages are
# installed first, here, so that the two never ask apt at once.
later_stage() { [[ " ${stages[*]:1} " == *" $1 "* ]]; }
preparations=()
prepared_packages=()
if later_stage package; then
    preparations+=('bash scripts/debian/build.sh --root-only bookworm')
    prepared_packages+=("${debian_build_packages[@]}")
fi
if later_stage trixie; then
    preparations+=('bash scripts/debian/build.sh --root-only trixie')
    prepared_packages+=("${debian_build_packages[@]}")
fi
if later_stage windows; then
    preparations+=('bash scripts/windows/build-qtbase.sh' 'bash scripts/windows/build-googletest.sh')
    prepared_packages+=("${build_packages[@]}" "${windows_packages[@]}")
fi
background_build=""
if [[ ${#preparations[@]} -gt 0 ]]; then
    install_missing_packages "${prepared_packages[@]}"
    mkdir -p "$root/build"
    # Where the kernel shares the processor out by session (autogroup, on by default), a
    # process's niceness counts only within its session: a session of its own at nice 19 took
    # half of 2 cores all the same, and the stages beside it ran up to twice as long. So the
    # session itself is made the nicest, from inside it, once it is its own. Each step goes on
    # whether the one before it worked or not: the stage that needs it reports its failure.
    # shellcheck disable=SC2016 # the inner shell expands them
    setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null || true
        renice -n 19 -p $$ >/dev/null
        cd "$1" && shift
        for step in "$@"; do echo "== $step"; bash -c "$step" || echo "== failed: $step"; done
        ' prepare "$root" "${preparations[@]}" >"$root/build/prepared.log" 2>&1 &
    background_build=$!
    echo "making beside the first stages (log: build/prepared.log):"
    printf '  %s\n' "${preparations[@]}"
    # In a session of its own, so that the whole of it can be ended if the run ends early.
    trap 'kill -- "-$background_build" 2>/dev/null || true' EXIT
fi

passed=()
failed=()
for stage in "${stages[@]}"; do
    tree="$root/build/stages/$stage"
    copy_as_cloned "$root" "$tree"
    printf '\n==== stage %s, in a fresh copy of the tree: %s\n' "$stage" "$tree"
    started=$SECONDS
    # The copy's own script, in a process of its own: a failure ends the stage, not the run.
    if bash "$tree/scripts/test.sh" --here "$stage"; then
        passed+=("$stage")
        printf '==== stage %s passed in %d s\n' "$stage" $((SECONDS - started))
    else
        failed+=("$stage")
        printf '==== stage %s FAILED after %d s\n' "$stage" $((SECONDS - started))
    fi
done

echo
[[ ${#passed[@]} -eq 0 ]] || echo "passed: ${passed[*]}"
[[ ${#failed[@]} -eq 0 ]] || echo "failed: ${failed[*]}"
echo "stages: ${#passed[@]} passed, ${#failed[@]} failed"
[[ ${#failed[@]} -eq 0 ]]

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs every test, stage by stage, each stage installing with apt-get the packages it
# needs and lacks:
#
#   bash scripts/test.sh                         every stage but forky-loong64, in order
#   bash scripts/test.sh debian12 windows        just those stages (forky-loong64 if named)
#   bash scripts/test.sh --here [STAGE...]       in this tree, reusing its build/ (quicker, but
#                                                blind to what a fresh clone lacks)
#   bash scripts/test.sh --prepare STAGE...      only the stages' prepare_ functions, in this
#                                                tree (what the run starts beside its stages)
#
# What each stage builds and checks is its stage_ function below, one command a step. A stage
# runs in a fresh copy of the tree, build/stages/STAGE/ (the working tree as it is, uncommitted
# changes and new files included, without build/), and runs there exactly the commands the
# README gives: a command that works only after another has made something fails here as it
# would on a fresh clone. Its output goes to build/stages/STAGE.log; the console shows each
# step as it starts, and the end of the log when the stage fails. The copies and the logs stay
# for a look after the run. The last line counts the stages that passed and failed.
#
# A stage's prepare_ function, where it has one, makes what the stage caches and no stage
# before it needs: it runs beside the stages before, at the lowest priority (see below).
#
# Adding a stage is one block here: its name added to the stages, its stage_ function, and a
# prepare_ one if it has something to make early. The packages it needs are a list in
# packages.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

# Each stage's block adds it to one of these, in the order the stages run.
default_stages=()
named_only_stages=()

# Prints a step on the console and runs it.
run() {
    printf '== %s\n' "$*"
    "$@"
}

# The library, window, end-to-end, Orca and memcheck tests and the start-up's instruction
# count; the quick start's command; one round of the benchmarks, which must build and run
# (their figures fail nothing).
default_stages+=(native)
stage_native() {
    run install_missing_packages "${build_packages[@]}" "${native_test_packages[@]}"
    CTEST_PARALLEL_LEVEL="$(parallel_jobs)" run cmake --workflow --preset dev
    run check_quick_start
    run bash bench/run-benchmarks.sh 1
}

# The same tests built with AddressSanitizer and UBSan.
default_stages+=(sanitize)
stage_sanitize() {
    run install_missing_packages "${build_packages[@]}" "${native_test_packages[@]}"
    CTEST_PARALLEL_LEVEL="$(parallel_jobs)" run cmake --workflow --preset sanitize
}

# A smoke run of the libFuzzer targets.
default_stages+=(fuzz)
stage_fuzz() {
    run bash fuzz/run-fuzzers.sh
}

# Debian 12's package for amd64, built clean with its tests, lintian and autopkgtest; checked
# end to end; built again to be compared byte for byte.
default_stages+=(debian12)
prepare_debian12() {
    bash scripts/debian/build.sh --root-only debian12
}
stage_debian12() {
    run bash scripts/debian/build.sh debian12
    run bash scripts/debian/check-package.sh "$(debian_package_in build/debian/debian12)"
    run bash scripts/check-reproducible.sh debian build/debian/debian12
}

# Debian 12's package for arm64, cross-built with its tests run under qemu, against the amd64
# package of the same source (built without its checks, which the debian12 stage runs).
default_stages+=(debian12-arm64)
prepare_debian12-arm64() {
    bash scripts/debian/build.sh --root-only debian12-arm64
}
stage_debian12-arm64() {
    run bash scripts/debian/build.sh debian12-arm64
    run env DEB_BUILD_OPTIONS=nocheck WHEELLOAD_PACKAGE_CHECKS=no \
        bash scripts/debian/build.sh debian12
    run bash scripts/debian/compare-architectures.sh build/debian/debian12-arm64 \
        build/debian/debian12
}

# Debian 13's package for amd64 (Qt 6.8), built clean with its tests, lintian and autopkgtest;
# the start-up's instruction count held to the native stage's limit on Debian 13's Qt; and in
# the Debian 13 root, Debian 12's package of the same source (built without its checks, which
# the debian12 stage runs) upgraded to it with apt.
default_stages+=(debian13)
prepare_debian13() {
    bash scripts/debian/build.sh --root-only debian13
}
stage_debian13() {
    run bash scripts/debian/build.sh debian13
    run bash scripts/debian/check-startup.sh debian13
    run env DEB_BUILD_OPTIONS=nocheck WHEELLOAD_PACKAGE_CHECKS=no \
        bash scripts/debian/build.sh debian12
    run bash scripts/debian/check-upgrade.sh "$(debian_package_in build/debian/debian12)" \
        "$(debian_package_in build/debian/debian13)" debian13
}

# The Windows build tested under wine, its report against the Linux program's byte for byte;
# built again to be compared byte for byte.
default_stages+=(windows)
prepare_windows() {
    bash scripts/windows/build-qtbase.sh
    bash scripts/windows/build-googletest.sh
}
stage_windows() {
    run bash scripts/windows/cross-build.sh
    run cmake --preset release
    run cmake --build --preset release
    load_project_facts
    run bash scripts/windows/test-under-wine.sh "build/release/ui/$wheelload_program_name"
    run bash scripts/check-reproducible.sh windows build/windows
}

# The web page built for WebAssembly in Debian 13's root, with the library's tests under node;
# then opened in a real browser on this machine, Debian's headless chromium, and used there as a
# user would (tests/web/browser_test.py says how); built again to be compared byte for byte.
default_stages+=(web)
prepare_web() {
    bash scripts/web/build-qtbase.sh
}
stage_web() {
    run install_missing_packages "${web_browser_packages[@]}"
    run bash scripts/web/build.sh
    run python3 tests/web/browser_test.py build/web build/web-build/tests/web/page-facts.json
    run bash scripts/check-reproducible.sh web build/web
}

# The package for loong64 on Debian's next release, forky (Qt 6.11), built in a loong64 root
# under qemu, with its tests.
# Not run unless named: everything in it is emulated, compiler included, which on a machine of
# 2 cores would take the whole command past what a CI run may take.
named_only_stages+=(forky-loong64)
prepare_forky-loong64() {
    bash scripts/debian/build.sh --root-only forky-loong64
}
stage_forky-loong64() {
    run bash scripts/debian/build.sh forky-loong64
}

# The quick start's first command, as a new user types it: it builds the program and starts it.
# Here it starts on an X server of its own and must open its window and end when it is closed.
check_quick_start() {
    local session window run
    load_project_facts
    session="$(mktemp -d "${TMPDIR:-/tmp}/crane-quick-start.XXXXXX")"
    (
        trap 'stop_started_processes; rm -rf "$session"' EXIT
        start_private_desktop "$session"
        bash scripts/run.sh >"$session/run.log" 2>&1 &
        run=$!
        window="$(wait_for_window "$wheelload_display_name" 120 "$run")" ||
            fail "scripts/run.sh opened no window: $(tail "$session/run.log")"
        wmctrl -i -c "$window"
        timeout 20 tail --pid="$run" -f /dev/null || fail "the program did not end when closed"
        wait "$run" || fail "scripts/run.sh ended with status $?: $(tail "$session/run.log")"
        echo "scripts/run.sh built the program and started it; closed, it ended"
    )
}

# The run itself, in braces so that bash reads it whole before it starts: a run goes on for half
# an hour, and bash would otherwise read an edit made to this file meanwhile halfway through.
{
    mode=stages
    case "${1:-}" in
    --here) mode=here && shift ;;
    --prepare) mode=prepare && shift ;;
    esac
    stages=("$@")
    [[ ${#stages[@]} -gt 0 ]] || stages=("${default_stages[@]}")
    for stage in "${stages[@]}"; do
        if ! declare -F "stage_$stage" >/dev/null; then
            echo "unknown stage $stage; the stages are: ${default_stages[*]} ${named_only_stages[*]}" >&2
            exit 2
        fi
    done

    case $mode in
    here)
        # The stages in this tree, the first failure ending the script.
        for stage in "${stages[@]}"; do
            cd "$root"
            "stage_$stage"
        done
        exit 0
        ;;
    prepare)
        # Each preparation goes on whether the one before it worked or not: the stage that needs it
        # reports its failure, or makes it itself.
        for stage in "${stages[@]}"; do
            cd "$root"
            echo "== prepare_$stage"
            "prepare_$stage" || echo "== failed: prepare_$stage"
        done
        exit 0
        ;;
    esac

    # What later stages make once and cache, and no earlier stage needs, is made beside the earlier
    # stages at the lowest priority, in the time their downloads and single-threaded steps leave
    # idle (valgrind, the emulated tests, lintian, dpkg); they keep the processor whenever they want
    # it. That is the Debian build roots, mostly downloads and unpacking, and then Qt for Windows,
    # built from source, the longest step of a first run. A stage that needs one waits for it (each
    # is made one at a time, under a lock), or makes it itself if it failed.
    prepared=()
    for stage in "${stages[@]:1}"; do
        if declare -F "prepare_$stage" >/dev/null; then prepared+=("$stage"); fi
    done
    mkdir -p "$root/build/stages"
    if [[ ${#prepared[@]} -gt 0 ]]; then
        # Where the kernel shares the processor out by session (autogroup, on by default), a
        # process's niceness counts only within its session: a session of its own at nice 19 took
        # half of 2 cores all the same, and the stages beside it ran up to twice as long. So the
        # session itself is made the nicest, from inside it, once it is its own.
        # shellcheck disable=SC2016 # the inner shell expands them
        setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null || true
            renice -n 19 -p $$ >/dev/null
            exec bash "$@"' prepare "$root/scripts/test.sh" --prepare "${prepared[@]}" \
            >"$root/build/stages/prepared.log" 2>&1 &
        background_build=$!
        echo "prepared beside the first stages (log: build/stages/prepared.log): ${prepared[*]}"
        # In a session of its own, so that the whole of it can be ended if the run ends early.
        trap 'kill -- "-$background_build" 2>/dev/null || true' EXIT
    fi

    passed=()
    failed=()
    for stage in "${stages[@]}"; do
        tree="$root/build/stages/$stage"
        log="$root/build/stages/$stage.log"
        copy_as_cloned "$root" "$tree"
        printf '\n==== stage %s, in a fresh copy of the tree: %s (log: %s)\n' "$stage" "$tree" "$log"
        started=$SECONDS
        # The copy's own script, in a process of its own: a failure ends the stage, not the run.
        set +e
        bash "$tree/scripts/test.sh" --here "$stage" 2>&1 | tee "$log" | grep --line-buffered '^== '
        status=${PIPESTATUS[0]}
        set -e
        if [[ $status -eq 0 ]]; then
            passed+=("$stage")
            printf '==== stage %s passed in %d s\n' "$stage" $((SECONDS - started))
        else
            failed+=("$stage")
            echo "---- the end of $log:"
            tail -n 60 "$log"
            printf '==== stage %s FAILED after %d s\n' "$stage" $((SECONDS - started))
        fi
    done

    echo
    [[ ${#passed[@]} -eq 0 ]] || echo "passed: ${passed[*]}"
    [[ ${#failed[@]} -eq 0 ]] || echo "failed: ${failed[*]}"
    echo "stages: ${#passed[@]} passed, ${#failed[@]} failed"
    [[ ${#failed[@]} -eq 0 ]]
}

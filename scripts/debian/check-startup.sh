#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up's instruction count (the startup_instructions test, bench/CMakeLists.txt) on
# another Debian release: in a throwaway copy of the cached pbuilder root that
# scripts/debian/build.sh builds the target in (made first if it is not cached), it installs what the dev preset and the
# count need, builds the program and the floors from this tree and runs that one test, with the
# limit the native stage holds the program to.
#
#   bash scripts/debian/check-startup.sh TARGET
#
#   TARGET    one of debian_targets in scripts/lib.sh built natively, such as debian13
#
# Environment: WHEELLOAD_JOBS, the parallel jobs of the build (default: nproc).
# The tree is only read; the build lives in the root's /tmp and goes with it. pbuilder's log is
# build/debian/startup-TARGET.log. Needs root, as pbuilder does; uses sudo otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Inside the root, as root: pbuilder copies this script there and runs it, the tree bound in at
# the same path. What it reports starts with "+++ ", to stand out from pbuilder's own lines.
if [[ ${1:-} == --in-root ]]; then
    tree="$2"
    jobs="$3"
    source "$tree/scripts/lib.sh"
    source "$tree/scripts/packages.sh"
    install_missing_packages "${build_packages[@]}" "${bench_packages[@]}" \
        "${startup_check_packages[@]}" >/tmp/install.log 2>&1 || { tail -40 /tmp/install.log; exit 1; }
    echo "+++ Qt $(dpkg-query -W -f '${Version}' qt6-base-dev), $(valgrind --version)"
    build=/tmp/startup-build
    (cd "$tree" && cmake --preset dev -B "$build" >/dev/null)
    load_project_facts
    cmake --build "$build" -j "$jobs" --target "$wheelload_program_name" startup_floor \
        startup_empty >/dev/null
    status=0
    ctest --test-dir "$build" -R '^startup_instructions$' -V >"$build/ctest.log" 2>&1 || status=$?
    # The test's own output, without ctest's lines around it.
    sed -n -e '/: Test command: \|: Working Directory: \|: Test timeout /d' \
        -e 's/^[0-9]*: /+++ /p' "$build/ctest.log"
    grep -q '^100% tests passed, 0 tests failed out of 1' "$build/ctest.log" || status=1
    exit "$status"
fi

source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
if [[ $# -ne 1 ]]; then
    echo "usage: $0 TARGET" >&2
    exit 2
fi
target="$1"
debian_target "$target" || exit 2
[[ $built == native ]] || fail "$target is not built natively: its count would be qemu's"
install_missing_packages "${debian_build_packages[@]}"

{ read -r base && read -r aptcache; } < <(bash "$root/scripts/debian/build.sh" --root-only "$target" | tail -2)
# pbuilder reads the user's own ~/.pbuilderrc, which must not change what runs here: it runs
# with a home of its own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-pbuilder.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/.pbuilderrc"
log="$root/build/debian/startup-$target.log"
mkdir -p "$(dirname "$log")"

step "The start-up's instruction count on $target ($release)"
started=$SECONDS
status=0
as_root env HOME="$scratch" pbuilder execute --basetgz "$base" --aptcache "$aptcache" \
    --bindmounts "$root" -- "${BASH_SOURCE[0]}" --in-root "$root" "$(parallel_jobs)" \
    >"$log" 2>&1 || status=$?
sed -n 's/^+++ //p' "$log"
if [[ $status -ne 0 ]]; then
    tail -30 "$log" >&2
    fail "the start-up's instruction count on $target ($release) failed after $((SECONDS - started)) s (log: $log)"
fi
echo "counted on $target in $((SECONDS - started)) s"

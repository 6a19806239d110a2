#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up's instruction count (the startup_instructions test, bench/CMakeLists.txt) on
# another Debian release: in a throwaway copy of scripts/debian/build.sh's cached pbuilder root
# of that release (made first if it is not cached), it installs what the dev preset and the
# count need, builds the program and the floors from this tree and runs that one test, with the
# limit the native stage holds the program to.
#
#   bash scripts/debian/check-startup.sh RELEASE
#
#   RELEASE   bookworm (Debian 12), trixie (Debian 13) or forky (Debian's next release)
#
# Environment: WHEELLOAD_JOBS, the parallel jobs of the build (default: nproc).
# The tree is only read; the build lives in the root's /tmp and goes with it. pbuilder's log is
# build/debian/startup-RELEASE.log. Needs root, as pbuilder does; uses sudo otherwise.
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
    cmake --build "$build" -j "$jobs" --target crane-wheel-load startup_floor startup_empty \
        >/dev/null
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
release="${1:-}"
case "$release" in
bookworm | trixie | forky) ;;
*)
    echo "usage: $0 bookworm|trixie|forky" >&2
    exit 2
    ;;
esac
install_missing_packages "${debian_build_packages[@]}"
sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)

{ read -r base && read -r aptcache; } < <(bash "$root/scripts/debian/build.sh" --root-only "$release" | tail -2)
# pbuilder reads the user's own ~/.pbuilderrc, which must not change what runs here: it runs
# with a home of its own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-pbuilder.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/.pbuilderrc"
log="$root/build/debian/startup-$release.log"
mkdir -p "$(dirname "$log")"

step "The start-up's instruction count on $release"
started=$SECONDS
status=0
"${sudo[@]}" env HOME="$scratch" pbuilder execute --basetgz "$base" --aptcache "$aptcache" \
    --bindmounts "$root" -- "${BASH_SOURCE[0]}" --in-root "$root" "${WHEELLOAD_JOBS:-$(nproc)}" \
    >"$log" 2>&1 || status=$?
sed -n 's/^+++ //p' "$log"
if [[ $status -ne 0 ]]; then
    tail -30 "$log" >&2
    fail "the start-up's instruction count on $release failed after $((SECONDS - started)) s (log: $log)"
fi
echo "counted on $release in $((SECONDS - started)) s"

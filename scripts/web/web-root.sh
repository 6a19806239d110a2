# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the web build's scripts: they build in Debian 13's pbuilder root (the one
# scripts/debian/build.sh makes for debian13), whose emscripten, Qt and libraries the page is
# made of, so that the build machine's own release does not matter.
#
#   run_in_web_root LOG SCRIPT ARGUMENTS...
#
# runs SCRIPT --in-root TREE CACHE JOBS ARGUMENTS... as root in a throwaway copy of that root,
# the tree and the cache folder (cache_folder, lib.sh) bound in at the same paths; what SCRIPT
# prints starting with "+++ " is shown, the rest goes to LOG, whose end is shown if it fails.
# Needs root, as pbuilder does; uses sudo otherwise.

web_tree="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=../lib.sh
source "$web_tree/scripts/lib.sh"
# shellcheck source=../packages.sh
source "$web_tree/scripts/packages.sh"

# The Debian target whose root the web build uses.
web_root_target=debian13

run_in_web_root() {
    local log="$1" script="$2" base aptcache scratch status=0
    shift 2
    install_missing_packages "${debian_build_packages[@]}"
    { read -r base && read -r aptcache; } < <(bash "$web_tree/scripts/debian/build.sh" --root-only \
        "$web_root_target" | tail -2)
    mkdir -p "$(dirname "$log")" "$cache_folder"
    # pbuilder reads the user's own ~/.pbuilderrc, which must not change what runs here.
    scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-pbuilder.XXXXXX")"
    touch "$scratch/.pbuilderrc"
    as_root env HOME="$scratch" pbuilder execute --basetgz "$base" --aptcache "$aptcache" \
        --bindmounts "$web_tree $cache_folder" -- "$script" --in-root "$web_tree" "$cache_folder" \
        "$(parallel_jobs)" "$@" >"$log" 2>&1 || status=$?
    rm -rf "$scratch"
    sed -n 's/^+++ //p' "$log"
    if [[ $status -ne 0 ]]; then
        tail -40 "$log" >&2
        fail "$(basename "$script") failed in the $web_root_target root (log: $log)"
    fi
}

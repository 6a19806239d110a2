#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The start-up as a count of instructions, which the load of the machine does not change: each
# program once under callgrind, in the same desktop-like session as the timed comparison,
# counting every instruction from exec until Qt puts the first frame into the X server (the first
# xcb_shm_put_image). Without the three programs given, it installs what it lacks and counts
# those of the bench preset's build (build/bench), which it brings up to date first.
#
#   bash bench/count-startup-instructions.sh [--excess-at-most MILLIONS] [PROGRAM FLOOR EMPTY]
#
# With --excess-at-most it fails when the program takes more than MILLIONS million instructions
# beyond the floor's (the startup_instructions test). The excess, not the ratio: the dynamic
# loader's work and the font database's grow in the floor and the program alike from one system
# to another (more installed font faces, a Qt built without reduced relocations), and would move
# a ratio by more than the program's own start-up work does.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/bench"

at_most=""
if [[ "${1:-}" == --excess-at-most ]]; then
    at_most="$2"
    shift 2
fi
if [[ "${1:-}" != --in-session ]]; then
    if [[ $# -eq 0 ]]; then
        source "$root/scripts/lib.sh"
        source "$root/scripts/packages.sh"
        install_missing_packages "${build_packages[@]}" "${bench_packages[@]}"
        (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench >/dev/null)
    fi
    programs=("${1:-$build/ui/crane-wheel-load}" "${2:-$build/bench/startup_floor}"
        "${3:-$build/bench/startup_empty}")
    exec timeout 600 bash "$root/scripts/desktop-session.sh" bash "${BASH_SOURCE[0]}" \
        ${at_most:+--excess-at-most "$at_most"} --in-session "${programs[@]}"
fi
shift
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Instructions until the first frame of one program; callgrind writes them into part 1.
count() {
    local out="$scratch/$1"
    valgrind --tool=callgrind --dump-before=xcb_shm_put_image --callgrind-out-file="$out" \
        "$2" >/dev/null 2>"$out.log" &
    local pid=$!
    for _ in $(seq 600); do
        grep -qs "^summary:" "$out.1" && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    grep -qs "^summary:" "$out.1" || { echo "$2 showed no frame under callgrind:" >&2; tail "$out.log" >&2; exit 1; }
    sed -n 's/^summary: //p' "$out.1"
}

program="$(count program "$1")"
floor="$(count floor "$2")"
empty="$(count empty "$3")"
awk -v p="$program" -v f="$floor" -v e="$empty" 'BEGIN {
    printf "Instructions from exec to the first frame (millions)\n"
    printf "  %9s %9s %9s %9s %9s %9s %9s\n", "program", "floor", "empty", "excess", "p/floor", "p/empty", "floor/e"
    printf "  %9.1f %9.1f %9.1f %9.1f %9.3f %9.3f %9.3f\n", p / 1e6, f / 1e6, e / 1e6, (p - f) / 1e6,
        p / f, p / e, f / e
}'
if [[ -n "$at_most" ]]; then
    if awk -v p="$program" -v f="$floor" -v limit="$at_most" 'BEGIN { exit !((p - f) / 1e6 <= limit) }'; then
        echo "program's excess over the floor within $at_most M: met"
    else
        echo "program's excess over the floor above $at_most M: the start-up does more work than it did" >&2
        exit 1
    fi
fi

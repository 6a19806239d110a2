#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the arm64 package cross-built from the source package (scripts/debian/build.sh
# bookworm arm64) against the amd64 one built from the same source: an arm64 package whose
# program is an arm64 executable without a run path, holding the same files with the same modes
# and naming the same dependencies, as dpkg-shlibdeps found them on each architecture. Its tests,
# the window's among them, ran under qemu in the build.
#
#   bash scripts/debian/compare-architectures.sh ARM64-RESULTS AMD64-RESULTS
#
# Each argument is a folder of results of scripts/debian/build.sh, such as
# build/debian/debian12-arm64 and build/debian/debian12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${package_packages[@]}"
load_project_facts

package="$wheelload_program_name"
the_deb() {
    local debs=("$1"/"$package"_*_"$2".deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] ||
        fail "no one $2 package in $1: run scripts/debian/build.sh first"
    echo "${debs[0]}"
}
if [[ $# -ne 2 ]]; then
    echo "usage: $0 ARM64-RESULTS AMD64-RESULTS (folders of scripts/debian/build.sh)" >&2
    exit 2
fi
deb="$(the_deb "$1" arm64)"
native_deb="$(the_deb "$2" amd64)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-arm64.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

step "Checking $(basename "$deb") against $(basename "$native_deb")"
[[ "$(dpkg-deb -f "$deb" Architecture)" == arm64 ]] || fail "the package is not for arm64"
for field in Package Version Section Depends Recommends; do
    [[ "$(dpkg-deb -f "$deb" "$field")" == "$(dpkg-deb -f "$native_deb" "$field")" ]] ||
        fail "$field differs: $(dpkg-deb -f "$deb" "$field") against $(dpkg-deb -f "$native_deb" "$field")"
done
files() { dpkg-deb -c "$1" | awk '{ print $1, $6 }' | sort; }
diff -u <(files "$native_deb") <(files "$deb") || fail "the packages hold different files"
dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/bin/$package"
file "$program" | grep -q 'ARM aarch64' || fail "$(file "$program")"
check_no_run_path "$program"
echo "arm64, the same files and dependencies as the amd64 package"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the packages a second time and fails unless they come out byte for byte the same as
# the first build's. The second build differs from the first wherever a user's or a build
# farm's can: another copy of the tree in another folder, checked out under another umask, and
# built at another time, in another time zone and locale, with another number of jobs and
# without the tests; the Debian package also in another folder of its build root. What
# differs is shown with diffoscope.
#
#   bash scripts/check-reproducible.sh debian build/debian/TARGET
#       the Debian packages and the source package that scripts/debian/build.sh TARGET made
#   bash scripts/check-reproducible.sh windows build/windows
#       the Windows zip and installer that scripts/windows/cross-build.sh made
#   bash scripts/check-reproducible.sh web build/web
#       every file of the web page's folder that scripts/web/build.sh made, and no other
#
# The folder, inside this tree, holds the first build; the second is made here, the same way.
# The cache folder (cache_folder, scripts/lib.sh) and the Qt builds in it are the first build's:
# the web page's Qt is installed under a fixed prefix, whatever the cache's path
# (scripts/web/build-qtbase.sh).
#
# Each kind's files are dated by the latest entry of debian/changelog (SOURCE_DATE_EPOCH); the
# Debian 12 packages by the entry scripts/debian/source-package.sh adds for their version.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

usage() {
    echo "usage: $0 debian build/debian/TARGET | windows build/windows | web build/web" >&2
    exit 2
}
[[ $# -eq 2 ]] || usage
kind="$1"
first="$(realpath --relative-to="$root" "$2")"
case "$kind" in
debian)
    target="$(basename "$first")"
    [[ $first == "build/debian/$target" ]] || usage
    debian_target "$target" || usage
    patterns=('*.deb' '*.dsc' '*.orig.tar.xz' '*.debian.tar.xz')
    ;;
windows)
    [[ $first == build/windows ]] || usage
    patterns=('*.zip' '*.exe')
    ;;
web)
    [[ $first == build/web ]] || usage
    # The whole folder is what a server serves: every file, in its folders.
    patterns=()
    ;;
*) usage ;;
esac
[[ -d $root/$first ]] || fail "no first build in $root/$first"
install_missing_packages "${reproducible_packages[@]}"
load_project_facts

scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-again.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
again="$scratch/second/$wheelload_program_name"
jobs="$(parallel_jobs)"
# Another number of jobs than the first build's: one more, where fewer would leave a machine of
# 2 cores half idle.
variations=(TZ=Pacific/Kiritimati WHEELLOAD_JOBS=$((jobs + 1)))
# A locale of another language, made in the scratch folder when the machine has its source.
mkdir "$scratch/locale"
if localedef -i zh_CN -f UTF-8 "$scratch/locale/zh_CN.UTF-8" >/dev/null 2>&1; then
    variations+=(LOCPATH="$scratch/locale" LC_ALL=zh_CN.UTF-8)
else
    variations+=(LC_ALL=C.UTF-8)
fi
step "Building the $kind packages again in $again: umask 0077 ${variations[*]}"
(
    umask 0077
    copy_as_cloned "$root" "$again"
    cd "$again"
    case "$kind" in
    debian)
        env "${variations[@]}" DEB_BUILD_OPTIONS=nocheck WHEELLOAD_PACKAGE_CHECKS=no \
            WHEELLOAD_PBUILDER_BUILDDIR=/build/second-build bash scripts/debian/build.sh "$target"
        ;;
    windows)
        env "${variations[@]}" WHEELLOAD_BUILD_TESTING=OFF bash scripts/windows/cross-build.sh
        ;;
    web)
        env "${variations[@]}" WHEELLOAD_BUILD_TESTING=OFF bash scripts/web/build.sh
        ;;
    esac
) >"$scratch/build.log" 2>&1 || { tail -40 "$scratch/build.log" >&2; fail "the second build failed"; }

echo "built again in $SECONDS s"

step "Comparing the two builds"
rm -rf "$root/build/reproducible"
status=0
compared=0
names=()
if [[ ${#patterns[@]} -eq 0 ]]; then
    mapfile -t names < <(cd "$root/$first" && find . -type f -printf '%P\n' | LC_ALL=C sort)
    [[ ${#names[@]} -gt 0 ]] || fail "no files in $root/$first"
    while IFS= read -r name; do
        echo "the second build made $name, which the first did not" >&2
        status=1
    done < <(comm -13 <(printf '%s\n' "${names[@]}") \
        <(cd "$again/$first" && find . -type f -printf '%P\n' | LC_ALL=C sort))
fi
for pattern in "${patterns[@]}"; do
    for made in "$root/$first"/$pattern; do
        [[ -f $made ]] || fail "no $pattern in $root/$first"
        names+=("$(basename "$made")")
    done
done
for name in "${names[@]}"; do
    made="$root/$first/$name"
    if [[ ! -f $again/$first/$name ]]; then
        echo "the second build made no $name" >&2
        status=1
    elif cmp -s "$made" "$again/$first/$name"; then
        echo "identical: $name ($(sha256sum <"$made" | cut -c1-16))"
    else
        # The second build's file stays for a closer look.
        mkdir -p "$root/build/reproducible/$(dirname "$name")"
        cp "$again/$first/$name" "$root/build/reproducible/$name"
        echo "DIFFERENT: $name (the second build's is in build/reproducible/)" >&2
        diffoscope --text - --max-report-size 400000 "$made" "$again/$first/$name" |
            head -n 150 >&2 || true
        status=1
    fi
    compared=$((compared + 1))
done
[[ $status -eq 0 ]] || fail "the two builds differ (diffoscope's report above)"
echo "the $kind build is reproducible: $compared files byte for byte the same"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package (scripts/debian/source-package.sh) as a distribution's build
# farm builds it: with pbuilder, in a root debootstrapped from Debian's archive that holds only
# the build dependencies. The package's tests run in the build; then, in the same root, the
# release's own lintian checks the .dsc, the .changes and the .deb (any error or warning fails),
# and autopkgtest tests the installed package (debian/tests/).
#
#   bash scripts/debian/build.sh RELEASE [ARCHITECTURE]
#
#   RELEASE        bookworm (Debian 12), trixie (Debian 13) or forky (Debian's next release)
#   ARCHITECTURE   amd64 (the default); arm64, cross-built in an amd64 root with arm64's build
#                  dependencies through multiarch and tested under qemu; or loong64, built in a
#                  loong64 root under qemu's emulation (scripts/debian/emulator.sh)
#
# Puts the packages, the build log and the logs of the checks into build/debian/RELEASE-ARCH/.
# The roots and the packages they downloaded are cached under ~/.cache/crane-wheel-load/pbuilder,
# keyed by release and architecture. Needs root, as pbuilder does; uses sudo otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

release="${1:-}"
arch="${2:-amd64}"
case "$release" in
bookworm | trixie | forky) ;;
*)
    echo "usage: $0 bookworm|trixie|forky [amd64|arm64|loong64]" >&2
    exit 2
    ;;
esac
# The root's own architecture: a cross build runs in one of the build machine's.
case "$arch" in
amd64 | loong64) root_arch="$arch" ;;
arm64) root_arch=amd64 ;;
*)
    echo "unknown architecture $arch" >&2
    exit 2
    ;;
esac

install_missing_packages "${debian_build_packages[@]}"
sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)
if [[ $root_arch != "$(dpkg --print-architecture)" || $arch != "$root_arch" ]]; then
    # The tests of a cross build and everything in an emulated root run through qemu.
    "${sudo[@]}" bash "$root/scripts/debian/emulator.sh" "$arch" >/dev/null
fi

mirror=http://deb.debian.org/debian
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
create_options=(--distribution "$release" --architecture "$root_arch" --mirror "$mirror"
    --debootstrapopts --variant=buildd --debootstrapopts "--keyring=$keyring")
case "$release" in
bookworm | trixie)
    create_options+=(--othermirror "deb $mirror $release-updates main|deb http://deb.debian.org/debian-security $release-security main")
    ;;
esac

cache="${XDG_CACHE_HOME:-$HOME/.cache}/crane-wheel-load/pbuilder"
key="$(printf '%s\n' "${create_options[@]}" | sha256sum | cut -c1-12)"
base="$cache/$release-$root_arch-$key.tgz"
aptcache="$cache/aptcache-$release-$root_arch"
mkdir -p "$cache" "$aptcache"

# pbuilder reads the user's own ~/.pbuilderrc, which must not change what is built here: it
# runs with a home of its own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-pbuilder.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/.pbuilderrc"
pbuilder_run() { "${sudo[@]}" env HOME="$scratch" pbuilder "$@"; }

if [[ ! -f $base ]]; then
    step "Making the $release $root_arch root in $base"
    rm -f "$base.partial"
    pbuilder_run create --basetgz "$base.partial" --aptcache "$aptcache" \
        --hookdir "$root/scripts/debian/hooks" "${create_options[@]}" \
        >"$scratch/create.log" 2>&1 || { tail -40 "$scratch/create.log" >&2; exit 1; }
    mv "$base.partial" "$base"
fi

dsc="$(bash "$root/scripts/debian/source-package.sh" | tail -1)"
out="$root/build/debian/$release-$arch"
rm -rf "$out"
mkdir -p "$out"
build_options=()
[[ $arch == "$root_arch" ]] || build_options+=(--host-arch "$arch")

step "Building $(basename "$dsc") for $release $arch in a clean root"
started=$SECONDS
status=0
DEB_BUILD_OPTIONS="parallel=${WHEELLOAD_JOBS:-$(nproc)}" pbuilder_run build \
    --basetgz "$base" --aptcache "$aptcache" --buildresult "$out" \
    --hookdir "$root/scripts/debian/hooks" "${build_options[@]}" "$dsc" \
    >"$out/pbuilder.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    tail -60 "$out/pbuilder.log" >&2
    fail "the $release $arch build failed after $((SECONDS - started)) s (log: $out/pbuilder.log)"
fi
grep -A200 '^+++ lintian' "$out/pbuilder.log" | sed '/^+++ lintian found/q' || true
grep '^+++ autopkgtest' "$out/pbuilder.log" || true
ls -l "$out"
echo "built and checked for $release $arch in $((SECONDS - started)) s"

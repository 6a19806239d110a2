#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian source package (scripts/debian/source-package.sh) as a distribution's build
# farm builds it: with pbuilder, in a root debootstrapped from Debian's archive that holds only
# the build dependencies. The package's tests run in the build; then, in the same root, the
# release's own lintian checks the .dsc, the .changes and the .deb (any error or warning fails),
# and autopkgtest tests the installed package (debian/tests/).
#
#   bash scripts/debian/build.sh [--root-only] TARGET
#
#   --root-only    only make the root that the build needs, if it is not cached yet; the last
#                  two lines of the output name the root's tarball and its apt cache
#
#   TARGET         one of debian_targets in scripts/lib.sh, each a Debian release (bookworm is
#                  Debian 12, trixie 13, forky the next) and an architecture: amd64; arm64,
#                  cross-built in an amd64 root with arm64's build dependencies through
#                  multiarch and tested under qemu; or loong64, built in a loong64 root under
#                  qemu's emulation (scripts/debian/register-emulator.sh)
#                  The packages take the release's version (scripts/debian/suites.sh), such
#                  as 1.0.0-1~deb12u1 for bookworm.
#
# Puts the packages, the build log and the logs of the checks into build/debian/TARGET/.
# The roots and the packages they downloaded are cached under ~/.cache/crane-wheel-load/pbuilder,
# keyed by release and architecture. Needs root, as pbuilder does; uses sudo otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

root_only=""
if [[ ${1:-} == --root-only ]]; then
    root_only=yes
    shift
fi
if [[ $# -ne 1 ]]; then
    echo "usage: $0 [--root-only] TARGET" >&2
    exit 2
fi
target="$1"
debian_target "$target" || exit 2
# The root's own architecture. loong64 is emulated rather than cross-built: in forky some
# libraries the build machine's Qt tools need differ from loong64's in their rebuild, which
# multiarch refuses, so the two cannot share a root.
root_arch="$arch"
[[ $built != cross ]] || root_arch="$(dpkg --print-architecture)"

install_missing_packages "${debian_build_packages[@]}"
if [[ $arch != "$(dpkg --print-architecture)" ]]; then
    as_root bash "$root/scripts/debian/register-emulator.sh" "$arch" >/dev/null
fi

create_options=(--distribution "$release" --architecture "$root_arch" --mirror "$debian_mirror"
    --debootstrapopts --variant=buildd --debootstrapopts "--keyring=$debian_keyring")
extra_sources="$(debian_extra_source_lines "$release")"
[[ -z $extra_sources ]] || create_options+=(--othermirror "$extra_sources")

cache="$cache_folder/pbuilder"
key="$(printf '%s\n' "${create_options[@]}" | sha256sum | cut -c1-12)"
base="$cache/$release-$root_arch-$key.tgz"
aptcache="$cache/aptcache-$release-$root_arch"
mkdir -p "$cache" "$aptcache"

# pbuilder reads the user's own ~/.pbuilderrc, which must not change what is built here: it
# runs with a home of its own.
scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-pbuilder.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# Cross builds need apt's resolver, which takes arm64's packages beside amd64's through multiarch.
# Unless told otherwise, pbuilder builds them without their tests; run through the emulator, they
# can run.
cat >"$scratch/.pbuilderrc" <<'END'
PBUILDERSATISFYDEPENDSCMD=/usr/lib/pbuilder/pbuilder-satisfydepends-apt
NO_AUTO_CROSS=yes
END
# Where in the root the package is built; scripts/check-reproducible.sh builds it elsewhere.
if [[ -n ${WHEELLOAD_PBUILDER_BUILDDIR:-} ]]; then
    echo "BUILDDIR=$WHEELLOAD_PBUILDER_BUILDDIR" >>"$scratch/.pbuilderrc"
fi
# sudo would drop the build's options from the environment; env hands them on.
pbuilder_run() {
    as_root env HOME="$scratch" DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-}" pbuilder "$@"
}
# The hooks, and for a release newer than this machine's debootstrap knows, the script of
# Debian's unstable, which pbuilder takes from the hook folder by the release's name.
hooks="$scratch/hooks"
mkdir "$hooks"
cp "$root"/scripts/debian/hooks/D* "$hooks/"
# WHEELLOAD_PACKAGE_CHECKS=no leaves out lintian and autopkgtest, for a build made only to be
# compared with another.
if [[ ${WHEELLOAD_PACKAGE_CHECKS:-yes} != no ]]; then
    cp "$root"/scripts/debian/hooks/B* "$hooks/"
fi
if [[ ! -e /usr/share/debootstrap/scripts/$release ]]; then
    ln -s /usr/share/debootstrap/scripts/sid "$hooks/$release"
fi
# forky's Release file carries a date after which apt refuses it, and the archive has let it
# pass; apt in that root takes it all the same. It is written into the root when it is made.
root_apt_options=()
if [[ $release == forky ]]; then
    mkdir -p "$scratch/apt/apt.conf.d"
    echo 'Acquire::Check-Valid-Until "false";' >"$scratch/apt/apt.conf.d/99no-check-valid-until"
    root_apt_options+=(--aptconfdir "$scratch/apt")
fi

# One root is made once: a second build that asks for it meanwhile waits for the first.
exec 8>"$base.lock"
flock 8
if [[ ! -f $base ]]; then
    step "Making the $release $root_arch root in $base"
    started=$SECONDS
    rm -f "$base.partial"
    pbuilder_run create --basetgz "$base.partial" --aptcache "$aptcache" \
        --hookdir "$hooks" "${root_apt_options[@]}" "${create_options[@]}" \
        >"$scratch/create.log" 2>&1 || { tail -40 "$scratch/create.log" >&2; exit 1; }
    mv "$base.partial" "$base"
    echo "made in $((SECONDS - started)) s"
fi
flock -u 8
if [[ -n $root_only ]]; then
    printf '%s\n' "$base" "$aptcache"
    exit 0
fi

dsc="$(bash "$root/scripts/debian/source-package.sh" "$release" | tail -1)"
out="$root/build/debian/$target"
rm -rf "$out"
mkdir -p "$out"
# The results hold the whole source package, the upstream tarball included: dpkg-genchanges
# lists it by itself only for a Debian revision of 0 or 1, not for a release's 1~deb12u1.
build_options=(--debbuildopts -sa)
# The caller's own options (nocheck, say) come first.
build_flags="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$(parallel_jobs)"
if [[ $arch != "$root_arch" ]]; then
    build_options+=(--host-arch "$arch")
    # Registered with binfmt_misc, qemu runs the tests of the other architecture.
    build_flags+=" crossbuildcanrunhostbinaries"
fi

step "Building $(basename "$dsc") for $release $arch in a clean root"
started=$SECONDS
status=0
DEB_BUILD_OPTIONS="$build_flags" pbuilder_run build \
    --basetgz "$base" --aptcache "$aptcache" --buildresult "$out" \
    --hookdir "$hooks" "${build_options[@]}" "$dsc" \
    >"$out/pbuilder.log" 2>&1 || status=$?
if [[ $status -ne 0 ]]; then
    tail -60 "$out/pbuilder.log" >&2
    fail "the $release $arch build failed after $((SECONDS - started)) s (log: $out/pbuilder.log)"
fi
# The tree builds without a warning, its tests included, on every release.
if grep -nE '^[^ ]+:[0-9]+:([0-9]+:)? warning: |^CMake Warning' "$out/pbuilder.log"; then
    fail "the $release $arch build gave the warnings above"
fi
grep -A200 '^+++ lintian' "$out/pbuilder.log" | sed '/^+++ lintian found/q' || true
grep '^+++ autopkgtest' "$out/pbuilder.log" || true
ls -l "$out"
echo "built and checked for $release $arch in $((SECONDS - started)) s"

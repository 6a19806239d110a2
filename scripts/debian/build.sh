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
# Every build runs in a root of the build machine's architecture; another architecture's is a
# cross build, whose tests run through qemu.
case "$arch" in
amd64 | arm64 | loong64) root_arch=amd64 ;;
*)
    echo "unknown architecture $arch" >&2
    exit 2
    ;;
esac

# Whether RELEASE's archive has crossbuild-essential-ARCH, the package pbuilder sets a cross
# build up with.
crossbuild_essential_known() {
    [[ $1 != forky || $2 != loong64 ]]
}

install_missing_packages "${debian_build_packages[@]}"
sudo=()
[[ "$(id -u)" -eq 0 ]] || sudo=(sudo)
if [[ $arch != "$root_arch" ]]; then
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
# Cross builds need apt's resolver, which takes arm64's packages beside amd64's through multiarch.
# Unless told otherwise, pbuilder builds them without their tests; run through the emulator, they
# can run.
cat >"$scratch/.pbuilderrc" <<'END'
PBUILDERSATISFYDEPENDSCMD=/usr/lib/pbuilder/pbuilder-satisfydepends-apt
NO_AUTO_CROSS=yes
END
# pbuilder sets a cross build up with Debian's crossbuild-essential package for the
# architecture, which the releases carry only for some: forky has the loong64 cross compiler but
# no such package. There the build root is set up by a hook of the same steps instead.
own_cross_setup=""
if [[ $arch != "$root_arch" ]] && ! crossbuild_essential_known "$release" "$arch"; then
    own_cross_setup=yes
    echo 'NO_AUTO_CROSS=really-dont-mess-with-me' >>"$scratch/.pbuilderrc"
fi
pbuilder_run() { "${sudo[@]}" env HOME="$scratch" pbuilder "$@"; }
# The hooks, and for a release newer than this machine's debootstrap knows, the script of
# Debian's unstable, which pbuilder takes from the hook folder by the release's name.
hooks="$scratch/hooks"
mkdir "$hooks"
cp "$root"/scripts/debian/hooks/* "$hooks/"
if [[ -n $own_cross_setup ]]; then
    cat >"$hooks/D10cross-setup" <<END
#!/bin/bash
# The build root made ready to build for $arch: its packages through multiarch, and the cross
# compiler with $arch's C and C++ libraries.
set -euo pipefail
dpkg --add-architecture $arch
apt-get update -qq
gcc="\$(dpkg-query -W -f '\${Depends}' gcc | grep -o 'gcc-[0-9]*' | head -1)"
apt-get install -y -qq --no-install-recommends "g++-\$(dpkg-architecture -A $arch -qDEB_HOST_GNU_TYPE)" \\
    "libc6-dev:$arch" "libstdc++-\${gcc#gcc-}-dev:$arch" >/dev/null
END
    chmod +x "$hooks/D10cross-setup"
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

if [[ ! -f $base ]]; then
    step "Making the $release $root_arch root in $base"
    rm -f "$base.partial"
    pbuilder_run create --basetgz "$base.partial" --aptcache "$aptcache" \
        --hookdir "$hooks" "${root_apt_options[@]}" "${create_options[@]}" \
        >"$scratch/create.log" 2>&1 || { tail -40 "$scratch/create.log" >&2; exit 1; }
    mv "$base.partial" "$base"
fi

dsc="$(bash "$root/scripts/debian/source-package.sh" | tail -1)"
out="$root/build/debian/$release-$arch"
rm -rf "$out"
mkdir -p "$out"
build_options=()
build_flags="parallel=${WHEELLOAD_JOBS:-$(nproc)}"
if [[ $arch != "$root_arch" ]]; then
    build_options+=(--host-arch "$arch")
    [[ -z $own_cross_setup ]] || build_options+=(--debbuildopts "--host-arch $arch")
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

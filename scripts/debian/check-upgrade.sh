#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that apt upgrades the package from one build to a later one, as on a machine moved
# from Debian 12 to Debian 13: in the clean root scripts/debian/build.sh builds TARGET in (made
# first if it is not cached), the older package is installed with apt-get from its file; then
# the newer one is offered in a local repository beside Debian's archive, and apt-get
# full-upgrade, as Debian's release notes upgrade a system, must choose it. Fails unless the
# newer version is then installed, with its program, byte for byte, and unless it is a later
# version than the older: two builds of one version, which apt would swap for each other,
# cannot both be in one archive.
#
#   bash scripts/debian/check-upgrade.sh OLDER.deb NEWER.deb TARGET
#
#   bash scripts/debian/check-upgrade.sh \
#       build/debian/debian12/crane-wheel-load_1.0.0-1~deb12u1_amd64.deb \
#       build/debian/debian13/crane-wheel-load_1.0.0-1~deb13u1_amd64.deb debian13
#
# The packages must be of this machine's architecture. apt in the root downloads the
# dependencies from Debian's archive, through the root's package cache. The root is left as it
# was. The whole log goes to build/debian/upgrade-TARGET.log. Needs root, as pbuilder does;
# uses sudo otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"

if [[ $# -ne 3 || ! -f $1 || ! -f $2 ]]; then
    echo "usage: $0 OLDER.deb NEWER.deb TARGET" >&2
    exit 2
fi
older="$(realpath "$1")"
newer="$(realpath "$2")"
target="$3"
debian_target "$target" || exit 2
install_missing_packages "${debian_build_packages[@]}"
package="$(dpkg-deb -f "$older" Package)"
[[ "$(dpkg-deb -f "$newer" Package)" == "$package" ]] ||
    fail "$(basename "$newer") is not a package of $package"
# One name for both is what an archive holding the two cannot take.
[[ "$(basename "$older")" != "$(basename "$newer")" ]] ||
    fail "the two packages have one file name, $(basename "$older")"
for deb in "$older" "$newer"; do
    [[ "$(dpkg-deb -f "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
        fail "$(basename "$deb") is not for $(dpkg --print-architecture), this machine's root"
done
# The root's tarball and its package cache, as the build knows them.
mapfile -t paths < <(bash "$root/scripts/debian/build.sh" --root-only "$target" | tail -2)
base="${paths[0]}"
aptcache="${paths[1]}"
[[ -f $base && -d $aptcache ]] || fail "no root for $release: $base"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/crane-upgrade.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
# What runs in the root, as root, with the two packages in /build.
cat >"$scratch/upgrade-in-root" <<'END'
#!/bin/bash
set -euo pipefail
package="$1" older="/build/$2" newer="/build/$3"
report() { printf '+++ %s\n' "$*"; }
installed() { dpkg-query -W -f '${db:Status-Abbrev}${Version}' "$package" 2>/dev/null || true; }
version() { dpkg-deb -f "$1" Version; }
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
report "installing $(basename "$older") with apt-get"
apt-get install -y --no-install-recommends "$older" 2>&1 | tee /build/install.log
report "installed: $(installed)"
[[ "$(installed)" == "ii $(version "$older")" ]] ||
    { report "the older package did not install"; exit 1; }

# The newer package in a repository of its own, beside the release's archive.
mkdir /build/repository
cp "$newer" /build/repository/
(cd /build/repository && dpkg-scanpackages . >Packages 2>/dev/null)
echo 'deb [trusted=yes] file:/build/repository ./' >/etc/apt/sources.list.d/newer.list
apt-get update -qq
apt-cache policy "$package" | sed 's/^/+++ /'
report "apt-get full-upgrade"
apt-get full-upgrade -y --no-install-recommends 2>&1 | tee /build/upgrade.log
grep -E -A1 --no-group-separator \
    "^The following packages will be upgraded:|^(Unpacking|Setting up) $package " \
    /build/upgrade.log | sed 's/^/+++ apt: /' || true
report "installed: $(installed)"
[[ "$(installed)" == "ii $(version "$newer")" ]] ||
    { report "apt did not upgrade $package to $(version "$newer")"; exit 1; }
# apt takes a package of the installed version from a repository too, when its files differ;
# only a later version is an upgrade that an archive holding both can offer.
dpkg --compare-versions "$(version "$newer")" gt "$(version "$older")" ||
    { report "$(version "$newer") is not a later version than $(version "$older")"; exit 1; }
program="/usr/bin/$package"
[[ -x $program ]] || { report "$program is missing"; exit 1; }
dpkg-deb --fsys-tarfile "$newer" | tar -xOf - ".$program" | cmp -s - "$program" ||
    { report "$program is not the newer package's"; exit 1; }
dpkg --verify "$package" || { report "the installed files differ from the package's"; exit 1; }
report "$program is the newer package's, and every file is as the package has it"
END

step "Upgrading $(basename "$older") to $(basename "$newer") with apt in the $release root"
log="$root/build/debian/upgrade-$target.log"
mkdir -p "$(dirname "$log")"
status=0
as_root env HOME="$scratch" pbuilder execute --basetgz "$base" --aptcache "$aptcache" \
    --inputfile "$older" --inputfile "$newer" -- "$scratch/upgrade-in-root" \
    "$package" "$(basename "$older")" "$(basename "$newer")" >"$log" 2>&1 || status=$?
sed -n 's/^+++ //p' "$log"
if [[ $status -ne 0 ]]; then
    tail -40 "$log" >&2
    fail "$(basename "$older") does not upgrade to $(basename "$newer") (above; log: $log)"
fi
echo "apt upgrades $package from $(dpkg-deb -f "$older" Version)" \
    "to $(dpkg-deb -f "$newer" Version) on $release"

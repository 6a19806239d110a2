#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes a sysroot of Debian 12's arm64 packages for cross-building and running the program and
# its tests: the packages are resolved and downloaded by apt with a state of its own (as if
# nothing were installed) and unpacked with dpkg-deb -x. The machine's own apt and dpkg are not
# touched; multiarch on the machine itself would upgrade many of its own packages.
#
#   bash scripts/arm64/make-sysroot.sh     # prints the sysroot as its last line
#
# Cached under ${XDG_CACHE_HOME:-~/.cache}/crane-wheel-load, keyed by the package list below and
# the host's Qt version (the cross build uses the host's Qt tools, which must match).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/private-apt.sh"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/crane-wheel-load"
packages=(qt6-base-dev libgtest-dev libstdc++-12-dev libc6-dev qt6-translations-l10n)
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
key="$(printf '%s\n' "$qt_version" "${packages[@]}" | sha256sum | cut -c1-12)"
sysroot="$cache/sysroot-debian12-arm64-$key"

if [ -f "$sysroot/.complete" ]; then
    echo "The arm64 sysroot is cached in $sysroot" >&2
    echo "$sysroot"
    exit 0
fi

echo "Downloading Debian's arm64 packages for the sysroot" >&2
apt_state="$cache/apt-arm64"
rm -rf "$apt_state" "$sysroot" "$sysroot.partial"
private_apt_init "$apt_state" "Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Architectures: arm64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Architectures: arm64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
    APT::Architecture=arm64 APT::Architectures=arm64 >&2
# The same Qt as the host's tools; everything else as the resolver picks it.
private_apt "$apt_state" get install -qq --download-only --no-install-recommends --yes \
    "${packages[@]/#qt6-base-dev/qt6-base-dev=$qt_version}" >&2

echo "Unpacking $(ls "$apt_state"/cache/archives/*.deb | wc -l) packages" >&2
mkdir -p "$sysroot.partial"
for deb in "$apt_state"/cache/archives/*.deb; do
    dpkg-deb -x "$deb" "$sysroot.partial"
done
# Absolute links point into the build machine's own root; make them point within the sysroot.
find "$sysroot.partial" -type l -lname '/*' -print0 |
    while IFS= read -r -d '' link; do
        target="$(readlink "$link")"
        ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot.partial$target")" "$link"
    done
rm -rf "$apt_state"
mv "$sysroot.partial" "$sysroot"
touch "$sysroot/.complete"
echo "$sysroot"

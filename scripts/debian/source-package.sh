#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian source package of this tree in build/debian/source/: the upstream tarball
# (what git tracks or would track, debian/ left out) and, from it and debian/, the .dsc with its
# debian tarball. Prints the .dsc as its last line.
#
#   bash scripts/debian/source-package.sh
#
# The tree is taken as it is, uncommitted changes included. The tarball's bytes do not depend
# on the clone, the umask or the time: its files are sorted, owned by root, dated by the last
# entry of debian/changelog and given the modes git knows, whatever the umask of the checkout.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${source_package_packages[@]}"
cd "$root"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    fail "$root is not a git work tree: the tarball holds what git tracks"

changelog_field() { dpkg-parsechangelog -l debian/changelog -S "$1"; }
name="$(changelog_field Source)"
version="$(changelog_field Version)"
upstream="${version%-*}"
SOURCE_DATE_EPOCH="$(changelog_field Timestamp)"
export SOURCE_DATE_EPOCH

out="$root/build/debian/source"
rm -rf "$out"
mkdir -p "$out"
tarball="$out/${name}_${upstream}.orig.tar.xz"
# debian/ travels apart.
tree_files "$root" | grep -zv '^debian/' |
    tar --null --no-recursion -T - --sort=name --format=gnu \
        --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
        --mode='u+rw,go-w,a+rX' --transform="s|^|$name-$upstream/|S" -cf - |
    xz -6 -T1 >"$tarball"

tar -xf "$tarball" -C "$out"
cp -a debian "$out/$name-$upstream/"
(cd "$out" && logged "$out/dpkg-source.log" dpkg-source -b "$name-$upstream")
rm -rf "${out:?}/$name-$upstream"
ls -l "$out" >&2
echo "$out/${name}_${version}.dsc"

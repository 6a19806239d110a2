#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian source package of this tree: the upstream tarball (what git tracks or would
# track, debian/ left out) and, from it and debian/, the .dsc with its debian tarball. Prints the
# .dsc as its last line.
#
#   bash scripts/debian/source-package.sh            the changelog's own version, in
#                                                    build/debian/source/
#   bash scripts/debian/source-package.sh RELEASE    the version built for that Debian release
#                                                    (scripts/debian/suites.sh), in
#                                                    build/debian/source-RELEASE/
#
# For a release whose version carries a suffix, the copy of debian/ gets a changelog entry of
# that version for the release, "Rebuild for Debian 12." say, by the latest entry's maintainer;
# the tree's debian/changelog stays as it is. The entry is dated one second after the latest
# one: lintian counts an entry dated no later than the one before as an error, and a later
# version dated like an earlier one would give its files the earlier's dates.
#
# The tree is taken as it is, uncommitted changes included. The tarball's bytes do not depend
# on the clone, the umask, the time or the release: its files are sorted, owned by root, dated by
# the latest entry of the tree's debian/changelog and given the modes git knows, whatever the
# umask of the checkout.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
source "$root/scripts/debian/suites.sh"
release="${1:-}"
if [[ $# -gt 1 || ( -n $release && ! -v debian_suite_suffix[$release] ) ]]; then
    echo "usage: $0 [$(IFS='|' && echo "${!debian_suite_suffix[*]}")]" >&2
    exit 2
fi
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

out="$root/build/debian/source${release:+-$release}"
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
suffix="${release:+${debian_suite_suffix[$release]}}"
if [[ -n $suffix ]]; then
    version+="$suffix"
    changelog="$out/$name-$upstream/debian/changelog"
    {
        printf '%s (%s) %s; urgency=%s\n\n' "$name" "$version" "$release" \
            "$(changelog_field Urgency)"
        printf '  * Rebuild for %s.\n\n' "${debian_suite_name[$release]}"
        printf ' -- %s  %s\n\n' "$(changelog_field Maintainer)" \
            "$(LC_ALL=C date -u -R -d "@$((SOURCE_DATE_EPOCH + 1))")"
        cat debian/changelog
    } >"$changelog"
    # What dpkg-source and dpkg-buildpackage will read of it.
    [[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" == "$version" ]] ||
        fail "the rebuild's changelog entry does not parse as version $version"
    # The debian tarball is dated by its own changelog, as dpkg-source would date it unasked.
    SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$changelog" -S Timestamp)"
fi
(cd "$out" && logged "$out/dpkg-source.log" dpkg-source -b "$name-$upstream")
rm -rf "${out:?}/$name-$upstream"
ls -l "$out" >&2
echo "$out/${name}_${version}.dsc"

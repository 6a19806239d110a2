#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts out a release of the committed tree: every file users and distributions take, built from
# a clone of HEAD, into dist/, with their SHA-256 sums.
#
#   bash scripts/release.sh
#
#   dist/crane-wheel-load-VERSION.tar.xz    the upstream source: what git tracks, debian/ aside
#   dist/debian-source/                     the Debian source package of debian/changelog's
#                                           version (.dsc, .orig.tar.xz, .debian.tar.xz); the
#                                           .orig is the upstream tarball
#   dist/debian-12/                         Debian 12's packages for amd64 and arm64, of version
#                                           VERSION-N~deb12u1
#   dist/debian-13/                         Debian 13's package for amd64, VERSION-N~deb13u1
#   dist/debian-forky/                      Debian's next release's package for loong64, of
#                                           debian/changelog's version
#   dist/windows/                           the portable zip and the installer, and in
#                                           qt6-base-source/ the source of the Qt DLLs they carry
#   dist/SHA256SUMS                         the sums of all of the above
#
# Each Debian package is built clean with its tests, lintian and autopkgtest
# (scripts/debian/build.sh), each release's of a version of its own (scripts/debian/suites.sh),
# so that one archive can hold them all and apt upgrades one to the next; the Windows packages
# without their tests, which the test command runs under wine. Every file is dated by
# debian/changelog, so two runs on one commit give the same files and the same SHA256SUMS.
# Refuses a tree with changes not committed. Signing is the maintainer's, with their own key:
# see docs/releasing.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${source_package_packages[@]}"
cd "$root"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "$root is not a git work tree"
changes="$(git status --porcelain --untracked-files=normal)"
if [[ -n $changes ]]; then
    printf '%s\n' "$changes" >&2
    fail "the tree has changes not committed (above): a release is made of a commit"
fi
load_project_facts
commit="$(git rev-parse HEAD)"
version="$wheelload_version"
jobs="$(nproc)"

# Each build in a clone of its own, so that they can run side by side and nothing of this
# tree's build/ gets in. The loong64 build, all of it emulated, is the longest: it runs beside
# the others, with a share of the processors.
work="$(mktemp -d "${TMPDIR:-/tmp}/crane-release.XXXXXX")"
loong64_build=""
trap '[[ -z $loong64_build ]] || kill -- -"$loong64_build" 2>/dev/null || true; rm -rf "$work"' EXIT
clone() { git clone -q --no-hardlinks "$root" "$work/$1"; }
clone main
clone loong64
step "Building the release of $commit (version $version) in $work"
setsid env WHEELLOAD_JOBS=$(((jobs + 1) / 2)) bash "$work/loong64/scripts/debian/build.sh" \
    forky loong64 >"$work/loong64.log" 2>&1 &
loong64_build=$!
cd "$work/main"
export WHEELLOAD_JOBS="$jobs"
for build in "bookworm amd64" "bookworm arm64" "trixie amd64"; do
    # shellcheck disable=SC2086
    logged "$work/$(tr ' ' - <<<"$build").log" bash scripts/debian/build.sh $build
    echo "built for $build"
done
WHEELLOAD_BUILD_TESTING=OFF logged "$work/windows.log" bash scripts/windows/cross-build.sh
echo "built for Windows"
if ! wait "$loong64_build"; then
    tail -40 "$work/loong64.log" >&2
    fail "the loong64 build failed"
fi
loong64_build=""
echo "built for forky loong64"
# The source package as the changelog has it, which the builds above each took with a
# release's entry added.
logged "$work/source.log" bash scripts/debian/source-package.sh

step "Putting the release into $root/dist"
dist="$root/dist"
rm -rf "$dist"
mkdir -p "$dist"/{debian-source,debian-12,debian-13,debian-forky,windows}
debian="$work/main/build/debian"
name=crane-wheel-load
cp "$debian/source/${name}_$version.orig.tar.xz" "$dist/$name-$version.tar.xz"
cp "$debian/source/"*.dsc "$debian/source/"*.tar.xz "$dist/debian-source/"
cp "$debian"/bookworm-amd64/*.deb "$debian"/bookworm-arm64/*.deb "$dist/debian-12/"
cp "$debian"/trixie-amd64/*.deb "$dist/debian-13/"
cp "$work"/loong64/build/debian/forky-loong64/*.deb "$dist/debian-forky/"
cp -r "$work/main/build/windows/." "$dist/windows/"
# The release's files, each once, the same in every run: their dates are the changelog's.
(cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum >SHA256SUMS)
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "dist/SHA256SUMS does not check"

echo "release $version of $commit, in $dist:"
(cd "$dist" && find . -type f -printf '%P\t%s bytes\n' | LC_ALL=C sort)
echo "sign it with your own key: gpg --armor --detach-sign $dist/SHA256SUMS (see docs/releasing.md)"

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
#   dist/TARGET/                            each Debian package, TARGET one of debian_targets in
#                                           scripts/lib.sh (debian12, debian12-arm64, ...), of
#                                           its release's version (scripts/debian/suites.sh)
#   dist/windows/                           the portable zip and the installer, and in
#                                           qt6-base-source/ the source of the Qt DLLs they carry
#   dist/web/                               the web page's folder as a zip
#                                           (crane-wheel-load-VERSION-web.zip), its Qt notice
#                                           (QT-NOTICE.txt), and in qt6-base-source/ the source
#                                           of the Qt linked into it
#   dist/SHA256SUMS                         the sums of all of the above
#
# Each Debian package is built clean with its tests, lintian and autopkgtest
# (scripts/debian/build.sh), each release's of a version of its own (scripts/debian/suites.sh),
# so that one archive can hold them all and apt upgrades one to the next; the Windows packages
# without their tests, which the test command runs under wine; the web page
# (scripts/web/build.sh) without the library's tests under node. Every file is dated by
# debian/changelog, so two runs on one commit give the same files and the same SHA256SUMS.
# Refuses a tree with changes not committed. Signing is the maintainer's, with their own key:
# see docs/releasing.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${source_package_packages[@]}" "${release_packages[@]}"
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
jobs="$(parallel_jobs)"

# Each build in a clone of its own, so that they can run side by side and nothing of this
# tree's build/ gets in. The emulated builds are the longest: they run beside the others, with
# a share of the processors.
work="$(mktemp -d "${TMPDIR:-/tmp}/crane-release.XXXXXX")"
beside=()
cleanup() {
    local build
    for build in "${beside[@]}"; do kill -- -"$build" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
clone() { git clone -q --no-hardlinks "$root" "$work/$1"; }
# zip_folder FOLDER ZIP: FOLDER's files, under FOLDER's name, the same bytes from any builder:
# sorted, dated by the changelog, with one mode each, and no owners (-X) or times of the
# builder's time zone in them.
zip_folder() {
    local folder="$1" zip="$2" epoch
    epoch="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)"
    find "$folder" -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
    find "$folder" -exec touch -d "@$epoch" {} +
    (cd "$(dirname "$folder")" && find "$(basename "$folder")" -type f | LC_ALL=C sort |
        TZ=UTC0 zip -X -D -q -9 -@ "$zip")
}
clone main
step "Building the release of $commit (version $version) in $work"
in_turn=()
emulated=()
for line in "${debian_targets[@]}"; do
    read -r target _ _ built <<<"$line"
    if [[ $built == emulated ]]; then emulated+=("$target"); else in_turn+=("$target"); fi
done
for target in "${emulated[@]}"; do
    clone "$target"
    setsid env WHEELLOAD_JOBS=$(((jobs + 1) / 2)) bash "$work/$target/scripts/debian/build.sh" \
        "$target" >"$work/$target.log" 2>&1 &
    beside+=($!)
done
cd "$work/main"
for target in "${in_turn[@]}"; do
    logged "$work/$target.log" bash scripts/debian/build.sh "$target"
    echo "built $target"
done
WHEELLOAD_BUILD_TESTING=OFF logged "$work/windows.log" bash scripts/windows/cross-build.sh
echo "built for Windows"
WHEELLOAD_BUILD_TESTING=OFF logged "$work/web.log" bash scripts/web/build.sh
echo "built the web page"
for i in "${!emulated[@]}"; do
    if ! wait "${beside[i]}"; then
        tail -40 "$work/${emulated[i]}.log" >&2
        fail "the ${emulated[i]} build failed"
    fi
    echo "built ${emulated[i]}"
done
beside=()
# The source package as the changelog has it, which the builds above each took with a
# release's entry added.
logged "$work/source.log" bash scripts/debian/source-package.sh

step "Putting the release into $root/dist"
dist="$root/dist"
rm -rf "$dist"
mkdir -p "$dist"/{debian-source,windows,web}
debian="$work/main/build/debian"
name="$wheelload_program_name"
cp "$debian/source/${name}_$version.orig.tar.xz" "$dist/$name-$version.tar.xz"
cp "$debian/source/"*.dsc "$debian/source/"*.tar.xz "$dist/debian-source/"
for target in "${in_turn[@]}" "${emulated[@]}"; do
    mkdir "$dist/$target"
    results="$work/main/build/debian/$target"
    [[ -d $results ]] || results="$work/$target/build/debian/$target"
    cp "$results"/*.deb "$dist/$target/"
done
cp -r "$work/main/build/windows/." "$dist/windows/"
web="$work/web/$name-$version-web"
mkdir -p "$web"
cp -r "$work/main/build/web/." "$web/"
zip_folder "$web" "$dist/web/$name-$version-web.zip"
cp "$web/QT-NOTICE.txt" "$dist/web/"
cp -r "$work/main/build/web-qt6-base-source" "$dist/web/qt6-base-source"
# The release's files, each once, the same in every run: their dates are the changelog's.
# shellcheck disable=SC2094 # find leaves SHA256SUMS out of what it lists
(cd "$dist" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum >SHA256SUMS)
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "dist/SHA256SUMS does not check"

echo "release $version of $commit, in $dist:"
(cd "$dist" && find . -type f -printf '%P\t%s bytes\n' | LC_ALL=C sort)
echo "sign it with your own key: gpg --armor --detach-sign $dist/SHA256SUMS (see docs/releasing.md)"

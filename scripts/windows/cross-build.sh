#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds the program on Debian for Windows x86-64, with MinGW-w64 and a qtbase built from
# Debian's own source (cached, see scripts/windows/build-qtbase.sh), installing what is missing
# with apt-get first. Linux packages for other processors are built from the Debian source
# package instead (scripts/debian/build.sh).
#
#   bash scripts/windows/cross-build.sh
#
# Puts into build/windows/:
#   crane-wheel-load-<version>-win64.zip   the portable folder: unpack anywhere and run
#   crane-wheel-load-<version>-win64.exe   the installer, per user, no administrator rights
#   qt6-base-source/                       Debian's source package of the Qt DLLs they carry
#
# The build tree, with the tests, is build/windows-build/; scripts/windows/test-under-wine.sh
# runs them. The build's options are the windows preset in CMakePresets.json.
#
# WHEELLOAD_BUILD_TESTING=OFF builds the packages alone, without the tests; WHEELLOAD_JOBS sets
# the parallel jobs (default: nproc).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
if [[ $# -ne 0 ]]; then
    echo "usage: $0" >&2
    exit 2
fi

install_missing_packages "${build_packages[@]}" "${windows_packages[@]}"
WHEELLOAD_WINDOWS_QT="$(bash "$root/scripts/windows/build-qtbase.sh" | tail -1)"
WHEELLOAD_WINDOWS_GTEST="$(bash "$root/scripts/windows/build-googletest.sh" | tail -1)"
export WHEELLOAD_WINDOWS_QT WHEELLOAD_WINDOWS_GTEST

out="$root/build/windows"
rm -rf "$out"
# Dated as the Debian package is, by the latest entry of debian/changelog: Qt's resource
# compiler and CPack's zip record times, which would otherwise make each build's bytes new.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$root/debian/changelog" -S Timestamp)}"
export SOURCE_DATE_EPOCH
configure_options=()
[[ -z ${WHEELLOAD_BUILD_TESTING:-} ]] || configure_options+=("-DBUILD_TESTING=$WHEELLOAD_BUILD_TESTING")
# The configure and package steps say little worth reading unless they fail; the build's
# progress is shown.
cd "$root"
logged "$root/build/windows-build.configure.log" cmake --preset windows "${configure_options[@]}"
cmake --build --preset windows --parallel "$(parallel_jobs)"
# A zip writes its entries' times in the builder's local time: in UTC, every builder's zip is
# the same.
TZ=UTC0 logged "$root/build/windows-build.package.log" cpack --preset windows
# CPack leaves its own work in a folder beside the packages.
rm -rf "$out/_CPack_Packages"
# The exact source of the Qt DLLs the packages carry, as their notice says.
mkdir "$out/qt6-base-source"
cp "$WHEELLOAD_WINDOWS_QT"/debian-source/qt6-base_* "$out/qt6-base-source/"
ls -l "$out"

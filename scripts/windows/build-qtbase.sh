#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds qtbase for Windows x86-64 (MinGW-w64) from Debian's own source package, of the same
# version as the host's Qt, whose tools (moc, rcc, uic) the build uses. Debian ships no Qt for
# Windows, and the build takes nothing from outside Debian's archive.
#
#   bash scripts/windows/build-qtbase.sh     # prints the install prefix as its last line
#
# The result is cached outside the clone, in cache_folder (scripts/lib.sh),
# keyed by the Qt version, the compiler version and the configure options below; a build whose
# key is already there is not repeated. Only Core, Gui, Widgets and Test are built, with the
# windows platform plugin, the styles and the image-format plugins. The source package it was
# built from is kept beside it (qt6-base-source-<version>/), and the prefix holds the configure
# options (configure-options.txt): the Windows package ships both, as the LGPL asks. Runs one
# at a time: a second run waits for the first.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/private-apt.sh"
source "$root/scripts/packages.sh"
install_missing_packages "${build_packages[@]}" "${windows_packages[@]}" >&2

cache="$cache_folder"
jobs="$(parallel_jobs)"
# One build at a time: the test command builds Qt for Windows beside its first stages, and the
# windows stage, asking for it meanwhile, waits here for that build and then takes its result.
mkdir -p "$cache"
exec 9>"$cache/qtbase-mingw64.lock"
flock 9
toolchain="$root/cmake/toolchains/x86_64-w64-mingw32.cmake"

qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
compiler_version="$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"

configure_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    # Neither the window nor its tests use these modules.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    # The window paints with the raster engine. Without OpenGL, dynamic GL must go too.
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    # Debian's tarball lacks the wintab headers that tablet events need.
    -DFEATURE_tabletevent=OFF
    -DFEATURE_zstd=OFF
    # Qt's bundled copies, so that nothing of the build machine's MinGW libraries ends up in it.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
# Qt's sources name their own files (__FILE__ in its warnings), so the DLLs would record the
# folder they were built in, under this user's cache: the folder is mapped to one name, and a
# Qt built by another user or on another machine gives the same bytes.
# The record keeps the placeholder; the build fills in its own folder.
file_prefix_map='-ffile-prefix-map=<build folder>=/qtbase-build'
flag_options=("-DCMAKE_C_FLAGS=$file_prefix_map" "-DCMAKE_CXX_FLAGS=$file_prefix_map")
key="$(printf '%s\n' "$qt_version" "$compiler_version" "${configure_options[@]}" \
    "$file_prefix_map" | sha256sum | cut -c1-12)"
prefix="$cache/qtbase-${qt_version//[^A-Za-z0-9.]/_}-mingw64-$key"

# Debian's source package, fetched once: the .dsc, the upstream tarball and Debian's changes.
source_dir="$cache/qt6-base-source-${qt_version//[^A-Za-z0-9.]/_}"
fetch_debian_source "$source_dir" "$cache/apt-source" bookworm qt6-base "$qt_version"

# What the Windows package's notice names: how this Qt was configured and the source it came
# from. The key holds the options, so a cached build gets the same record.
record_provenance() {
    printf '%s\n' "${configure_options[@]}" "${flag_options[@]}" >"$prefix/configure-options.txt"
    ln -sfn "$source_dir" "$prefix/debian-source"
}

if [ -f "$prefix/.complete" ]; then
    record_provenance
    echo "Qt for Windows is cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work="$cache/qtbase-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
dsc="$(ls "$source_dir"/qt6-base_*.dsc)"
dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
# Dated by its Debian changelog, as Debian's own build would be: Qt's resource compiler records
# its files' times otherwise, and the DLLs the packages carry would differ from build to build.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$work/src/debian/changelog" -S Timestamp)"
export SOURCE_DATE_EPOCH

echo "Building qtbase for Windows with $jobs jobs" >&2
logged "$work/configure.log" cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${configure_options[@]}" \
    "${flag_options[@]//<build folder>/$work}"
start=$SECONDS
logged "$work/build.log" cmake --build "$work/build" --parallel "$jobs"
echo "qtbase built in $((SECONDS - start)) s" >&2
logged "$work/install.log" cmake --install "$work/build"
record_provenance
touch "$prefix/.complete"
echo "$prefix"

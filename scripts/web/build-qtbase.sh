#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds qtbase for WebAssembly from Debian 13's own qt6-base source package, with Debian 13's
# emscripten, in the Debian 13 root (scripts/web/web-root.sh): Core, Gui and Widgets only,
# static and single-threaded, as the browser runs them. Debian ships no Qt for the browser, and
# the build takes nothing from outside Debian's archive.
#
#   bash scripts/web/build-qtbase.sh     # prints the cached build's folder as its last line
#
# The result is cached outside the clone, in cache_folder (scripts/lib.sh), keyed by the Qt
# version, emscripten's and the configure options below; a build whose key is already there is
# not repeated. The source package it was built from is kept beside it
# (qt6-base-source-<version>/), and the cached folder holds what the notice of the page that
# carries it tells (provenance.cmake, configure-options.txt), as the LGPL asks. Runs one at a
# time: a second run waits for the first. The root's log is build/web-qtbase.log.
#
# Qt is installed under one fixed prefix, /opt/qtbase-wasm, whatever the cache's path: QtCore
# records its prefix (QLibraryInfo's qt_prfxpath), so a prefix in the cache would put the
# builder's home into the page's bytes. Inside the throwaway root that prefix is a symbolic
# link to the cached folder.
#
# Inside the root, scripts/web/build.sh runs it as
#   build-qtbase.sh --in-root TREE CACHE JOBS
# which builds or finds the cached build, links the prefix to it and prints the prefix as its
# last line.
set -euo pipefail

if [[ ${1:-} != --in-root ]]; then
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    source "$root/scripts/web/web-root.sh"
    if [[ $# -ne 0 ]]; then
        echo "usage: $0" >&2
        exit 2
    fi
    run_in_web_root "$root/build/web-qtbase.log" "${BASH_SOURCE[0]}"
    # The cache folder is bound into the root at its own path: the same folder here.
    sed -n 's/^+++ Qt for WebAssembly is cached in //p' "$root/build/web-qtbase.log" | tail -1
    exit 0
fi

tree="$2" cache="$3" jobs="$4"
source "$tree/scripts/lib.sh"
source "$tree/scripts/private-apt.sh"
source "$tree/scripts/packages.sh"
install_missing_packages "${web_packages[@]}" >&2

mkdir -p "$cache"
exec 9>"$cache/qtbase-wasm.lock"
flock 9

# Qt's wasm support finds emscripten through an emsdk folder: EMSDK/.emscripten names where
# emcc is beneath it. Debian's emscripten has no such folder, and its own configuration file,
# which names no EMSCRIPTEN_ROOT, serves as one: emcc and the CMake toolchain are where Qt then
# looks, right under it.
export EMSDK=/usr/share/emscripten
qt_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"

installed=/opt/qtbase-wasm
configure_options=(
    -DCMAKE_INSTALL_PREFIX="$installed"
    -DCMAKE_BUILD_TYPE=Release
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    # One thread: threads in the browser need cross-origin isolation headers, which neither a
    # USB stick nor an intranet's plain file server sends.
    -DFEATURE_thread=OFF
    # The window uses none of these modules.
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_testlib=OFF
    # The window paints with the raster engine; OpenGL stays, as Qt 6.8's wasm platform plugin
    # does not build without it.
    -DFEATURE_zstd=OFF
    # Qt's bundled copies: the browser has no system libraries to use.
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)
# As for Windows (scripts/windows/build-qtbase.sh): the build folder, named in Qt's __FILE__s,
# is mapped to one name, so that another folder gives the same bytes.
file_prefix_map='-ffile-prefix-map=<build folder>=/qtbase-build'
flag_options=("-DCMAKE_C_FLAGS=$file_prefix_map" "-DCMAKE_CXX_FLAGS=$file_prefix_map")
key="$(printf '%s\n' "$qt_version" "$emscripten_version" "${configure_options[@]}" \
    "$file_prefix_map" | sha256sum | cut -c1-12)"
prefix="$cache/qtbase-${qt_version//[^A-Za-z0-9.]/_}-wasm-$key"

# Debian 13's source package, fetched once: the .dsc, the upstream tarball and Debian's changes.
source_dir="$cache/qt6-base-source-${qt_version//[^A-Za-z0-9.]/_}"
fetch_debian_source "$source_dir" "$cache/apt-source-trixie" trixie qt6-base "$qt_version"

# What the page's notice says of this Qt (packaging/web/notices.cmake), from the one list above.
record_provenance() {
    printf '%s\n' "${configure_options[@]}" "${flag_options[@]}" >"$prefix/configure-options.txt"
    {
        echo '# SPDX-License-Identifier: MIT'
        echo '# Written by scripts/web/build-qtbase.sh: how this Qt was built.'
        printf 'set(WHEELLOAD_QT_DEBIAN_VERSION "%s")\n' "$qt_version"
        printf 'set(WHEELLOAD_QT_EMSCRIPTEN_VERSION "%s")\n' "$emscripten_version"
    } >"$prefix/provenance.cmake"
    ln -sfn "$source_dir" "$prefix/debian-source"
}
# The fixed prefix, in this throwaway root, reaches the cached folder.
link_prefix() {
    rm -rf "$installed"
    ln -sfn "$prefix" "$installed"
}

if [ -f "$prefix/.complete" ]; then
    record_provenance
    link_prefix
    echo "+++ Qt for WebAssembly is cached in $prefix"
    echo "+++ prefix $installed"
    exit 0
fi

work="$cache/qtbase-wasm-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
dsc="$(ls "$source_dir"/qt6-base_*.dsc)"
dpkg-source --no-check -x "$dsc" "$work/src" >/dev/null
# Dated by its Debian changelog, as Debian's own build would be: Qt's resource compiler records
# its files' times otherwise.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$work/src/debian/changelog" -S Timestamp)"
export SOURCE_DATE_EPOCH

echo "+++ Building qtbase $qt_version for WebAssembly with emscripten $emscripten_version, $jobs jobs"
start=$SECONDS
logged "$work/configure.log" cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$EMSDK/cmake/Modules/Platform/Emscripten.cmake" \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
    "${configure_options[@]}" \
    "${flag_options[@]//<build folder>/$work}"
echo "+++ qtbase configured in $((SECONDS - start)) s"
start=$SECONDS
logged "$work/build.log" cmake --build "$work/build" --parallel "$jobs"
echo "+++ qtbase built in $((SECONDS - start)) s"
mkdir -p "$prefix"
link_prefix
logged "$work/install.log" cmake --install "$work/build"
record_provenance
touch "$prefix/.complete"
echo "+++ Qt for WebAssembly is cached in $prefix"
echo "+++ prefix $installed"

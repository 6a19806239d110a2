#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program as a web page, in Debian 13's root (scripts/web/web-root.sh), with
# Debian 13's emscripten and a qtbase built for WebAssembly from Debian's own source (cached,
# scripts/web/build-qtbase.sh); then runs the library's tests, built for WebAssembly too,
# under node.
#
#   bash scripts/web/build.sh
#
# Puts into build/web/ the page, crane-wheel-load.html, with its .js, its .wasm and Qt's
# loader (qtloader.js, qtlogo.svg), each beside a brotli (.br) and a gzip (.gz) copy for a
# server that sends them as they are asked for; and the licences: QT-NOTICE.txt (which Qt, its
# source, how to build the page against another), LICENSE.txt and licences/. The same bytes
# from one build to the next, wherever the clone and the cache folder are
# (scripts/check-reproducible.sh web build/web). Any web server serves the folder, or a browser
# opens the page from it (see docs/web.md).
#
# Beside it, build/web-qt6-base-source/ holds Debian's source package of the Qt linked into the
# page, which its notice names. The build tree, with the tests, is build/web-build/; the build's
# options are the web preset in CMakePresets.json. The root's log is build/web.log.
#
# WHEELLOAD_BUILD_TESTING=OFF builds the page alone, without the tests; WHEELLOAD_JOBS sets
# the parallel jobs (default: nproc).
set -euo pipefail

if [[ ${1:-} != --in-root ]]; then
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
    source "$root/scripts/web/web-root.sh"
    if [[ $# -ne 0 ]]; then
        echo "usage: $0" >&2
        exit 2
    fi
    started=$SECONDS
    run_in_web_root "$root/build/web.log" "${BASH_SOURCE[0]}" "${WHEELLOAD_BUILD_TESTING:-ON}"
    ls -l "$root/build/web"
    echo "built in $((SECONDS - started)) s"
    exit 0
fi

tree="$2" cache="$3" jobs="$4" testing="$5"
source "$tree/scripts/lib.sh"
source "$tree/scripts/packages.sh"
install_missing_packages "${web_packages[@]}" >/tmp/install.log 2>&1 ||
    { tail -40 /tmp/install.log; exit 1; }
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs" CTEST_PARALLEL_LEVEL="$jobs"

WHEELLOAD_WEB_QT="$(bash "$tree/scripts/web/build-qtbase.sh" --in-root "$tree" "$cache" "$jobs" |
    tee /dev/stderr | sed -n 's/^+++ prefix //p' | tail -1)"
[[ -n $WHEELLOAD_WEB_QT ]] || fail "no Qt for WebAssembly"
# As build-qtbase.sh has it: Qt finds emscripten through this folder.
export EMSDK=/usr/share/emscripten
emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"

# GoogleTest for WebAssembly, from Debian's source of it, cached beside Qt.
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
WHEELLOAD_WEB_GTEST="$cache/googletest-${gtest_version//[^A-Za-z0-9.]/_}-wasm-${emscripten_version//[^A-Za-z0-9.]/_}"
if [[ ! -f $WHEELLOAD_WEB_GTEST/.complete ]]; then
    work="$(mktemp -d "$cache/googletest-wasm-work-XXXXXX")"
    rm -rf "$WHEELLOAD_WEB_GTEST"
    logged "$work/configure.log" cmake -S /usr/src/googletest -B "$work" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-fexceptions \
        -DCMAKE_TOOLCHAIN_FILE="$EMSDK/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_INSTALL_PREFIX="$WHEELLOAD_WEB_GTEST" -DBUILD_GMOCK=OFF
    logged "$work/build.log" cmake --build "$work"
    cmake --install "$work" >/dev/null
    rm -rf "$work"
    touch "$WHEELLOAD_WEB_GTEST/.complete"
fi
export WHEELLOAD_WEB_QT WHEELLOAD_WEB_GTEST

# Dated as the Debian package is, by the latest entry of debian/changelog: Qt's resource
# compiler records its files' times otherwise.
SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)"
export SOURCE_DATE_EPOCH
build="$tree/build/web-build"
out="$tree/build/web"
qt_source="$tree/build/web-qt6-base-source"
rm -rf "$build" "$out" "$qt_source"
cd "$tree"
start=$SECONDS
logged "$build.configure.log" cmake --preset web -DBUILD_TESTING="$testing"
echo "+++ the program configured in $((SECONDS - start)) s"
start=$SECONDS
logged "$build.build.log" cmake --build --preset web
echo "+++ the program built in $((SECONDS - start)) s"

load_project_facts
mkdir -p "$out"
for file in "$wheelload_program_name".{html,js,wasm} qtloader.js qtlogo.svg; do
    cp "$build/ui/$file" "$out/$file"
    # The copies a server sends to a browser that asks for them; gzip records no name or time.
    brotli --quality=11 --keep --force "$out/$file"
    gzip -9 --no-name --keep --force "$out/$file"
done
# The licences and the Qt notice (packaging/web/notices.cmake), as they are, and the exact
# source of the Qt the notice names.
cp -r "$build/web-notices/." "$out/"
mkdir "$qt_source"
cp "$WHEELLOAD_WEB_QT"/debian-source/qt6-base_* "$qt_source/"
wasm="$out/$wheelload_program_name.wasm"
echo "+++ $(basename "$wasm"): $(stat -c %s "$wasm") bytes, $(stat -c %s "$wasm.br") as brotli, $(stat -c %s "$wasm.gz") as gzip"

if [[ $testing != OFF ]]; then
    status=0
    ctest --preset web >"$build.test.log" 2>&1 || status=$?
    sed -n 's/^/+++ /; /tests passed\|tests failed\|\*\*\*Failed\|Not Run\|Exception/p' \
        "$build.test.log"
    [[ $status -eq 0 ]] || fail "the library's tests failed under node (log: $build.test.log)"
fi

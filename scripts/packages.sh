# SPDX-License-Identifier: MIT
# Debian packages the build and each stage of the tests need; sourced by the scripts that build
# or test, which install them with install_missing_packages (lib.sh).
# shellcheck shell=bash disable=SC2034 # the scripts that source it read the lists
# The CJK font a desktop draws the window's title in, where the program's own font cannot
# reach: the Debian package recommends it first (debian/control, which
# scripts/debian/check-facts.sh holds to this), and scripts/run.sh installs it where the
# system has no Chinese font.
title_font_package=fonts-noto-cjk
build_packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-translations-l10n
)
# The native and sanitize stages: the tests on the offscreen platform and on a real X server,
# read back through the accessibility bus and by the Orca screen reader.
native_test_packages=(
    libgtest-dev dpkg-dev
    # a virtual X server and a window manager, the program driven through them
    xvfb x11-utils openbox wmctrl xdotool xclip dbus at-spi2-core python3-pyatspi
    # Orca, speaking through espeak-ng in a Chinese locale it makes
    orca speech-dispatcher speech-dispatcher-espeak-ng locales
    # the Chinese input methods typed through: ibus with libpinyin, fcitx5 with its pinyin,
    # full-width forms and Qt 6's plugin (ibus's own Qt plugin comes with Qt)
    ibus ibus-libpinyin gir1.2-ibus-1.0 fcitx5 fcitx5-chinese-addons fcitx5-module-fullwidth
    fcitx5-frontend-qt6
    # the window under memcheck, and the start-up counted by callgrind
    valgrind
    # the window under other Qt styles and a dark GTK theme
    adwaita-qt6 qt6-gtk-platformtheme
    # the shell's lint
    shellcheck
)
# The fuzz stage: libFuzzer and clang's sanitizer runtimes (the latter only a recommendation of
# clang), and llvm-symbolizer for the reports.
fuzz_packages=(
    g++ cmake ninja-build clang libclang-rt-dev llvm
)
# The Debian source package (scripts/debian/source-package.sh) and its clean builds
# (scripts/debian/build.sh): pbuilder in debootstrapped roots, lintian and autopkgtest inside.
source_package_packages=(
    dpkg-dev git xz-utils
)
# The release (scripts/release.sh): the web page's zip.
release_packages=(
    zip
)
debian_build_packages=(
    pbuilder debootstrap debian-archive-keyring dpkg-dev
)
# The package checks (scripts/debian/check-package.sh, scripts/debian/compare-architectures.sh):
# the validators, the .deb tools and file, a virtual X server to start the program on and
# xdotool to find its window, strace to see what it loads, man to read the manual pages.
# lintian runs in the build root, as the release's own.
# Qt's X11 support opens the cursor library when it is there, as on every X11 desktop, and says
# it cannot where it is not.
package_packages=(
    desktop-file-utils appstream dpkg-dev file xvfb x11-utils xdotool strace dbus libxcursor1 man-db
)
# The Windows build (scripts/windows/cross-build.sh): MinGW-w64 with posix threads, Debian's
# qtbase source unpacked with dpkg-source and built against the host's Qt tools, GoogleTest's
# source, NSIS for the installer; wine and a virtual X server to test it, unzip to unpack the
# zip there, python3 to read the installer's texts.
# scripts/check-reproducible.sh: diffoscope to show what differs, locales for another language.
reproducible_packages=(
    diffoscope-minimal locales
)
windows_packages=(
    g++-mingw-w64-x86-64-posix nsis dpkg-dev googletest qt6-base-dev qt6-translations-l10n
    wine wine64 xvfb xdotool xclip x11-utils unzip python3
)
# The web build (scripts/web/), installed in Debian 13's root: emscripten, with the root's own
# Qt for its tools (moc, rcc, uic) and Debian's qtbase source built for WebAssembly against
# them, fast_float where emscripten's libc++ lacks from_chars for doubles, Qt's translations,
# brotli and gzip for the served copies, node to run the library's tests, GoogleTest's source.
web_packages=(
    emscripten cmake ninja-build qt6-base-dev qt6-translations-l10n dpkg-dev xz-utils
    libfast-float-dev brotli gzip nodejs googletest
)
# The web page in a browser on the build machine itself (tests/web/browser_test.py): Debian's
# chromium, headless, driven over its DevTools pipe by python3 alone.
web_browser_packages=(
    chromium python3
)
# The benchmarks (bench/): Google Benchmark, the DAMAGE extension's client library for timing
# the first frame from outside (found with pkg-config), a desktop-like session, and callgrind for
# the instruction count.
bench_packages=(
    libbenchmark-dev libxcb-damage0-dev pkg-config
    xvfb openbox dbus at-spi2-core x11-utils xdotool wmctrl valgrind
)
# The start-up's instruction count in a clean root of another release
# (scripts/debian/check-startup.sh), with the bench packages: the dev preset's configuration
# finds GoogleTest.
startup_check_packages=(
    libgtest-dev
)

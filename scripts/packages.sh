# Debian packages the build and the tests need; sourced by run.sh and test.sh.
# shellcheck disable=SC2034
build_packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-svg-dev qt6-translations-l10n
)
test_packages=(
    libgtest-dev
)

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program (installing what is missing) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib.sh"
source "$root/scripts/packages.sh"
# The window manager draws the window's title in a font of the system's, not the program's own:
# without a CJK font the title is boxes. The Debian package recommends one; run from source the
# program gets the package's first choice, unless the system has a Chinese font already.
packages=("${build_packages[@]}")
if ! fc-list :lang=zh family 2>/dev/null | grep -q .; then
    packages+=("$title_font_package")
fi
install_missing_packages "${packages[@]}"

cd "$root"
cmake --preset release
cmake --build --preset release
# The program's name, as the build tree's copy of the project's facts has it.
# shellcheck source=cmake/shellFacts.sh.in
source build/release/facts.sh
exec "build/release/ui/$wheelload_program_name" "$@"

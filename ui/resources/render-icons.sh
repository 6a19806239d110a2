#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the window icon's PNGs from icon.svg at the sizes desktops ask for, and the Windows
# .ico from them; run it again whenever icon.svg changes and commit what it writes. The program
# itself loads only the PNGs, so that no SVG support is needed at run time.
set -euo pipefail
cd "$(dirname "$0")"

source ../../scripts/lib.sh
install_missing_packages librsvg2-bin icoutils

load_project_facts
sizes=("${wheelload_icon_sizes[@]}")
for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" --format png --output "icons/icon-$size.png" \
        icon.svg
done
# Windows shows the small sizes from bitmaps and the 256-pixel one from its PNG, kept compressed.
small=()
for size in "${sizes[@]}"; do
    [ "$size" -lt 256 ] && small+=("icons/icon-$size.png")
done
icotool --create --output icons/crane-wheel-load.ico "${small[@]}" --raw=icons/icon-256.png

#!/usr/bin/env bash
# Renders the window icon's PNGs from icon.svg at the sizes desktops ask for, and the Windows
# .ico from them; run it again whenever icon.svg changes and commit what it writes. The program
# itself loads only the PNGs, so that no SVG support is needed at run time.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v rsvg-convert >/dev/null || ! command -v icotool >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends librsvg2-bin icoutils
fi

sizes=(16 24 32 48 64 256)
for size in "${sizes[@]}"; do
    rsvg-convert --width "$size" --height "$size" --format png --output "icons/icon-$size.png" \
        icon.svg
done
# Windows shows the small sizes from bitmaps and the 256-pixel one from its PNG, kept compressed.
icotool --create --output icons/crane-wheel-load.ico \
    icons/icon-{16,24,32,48,64}.png --raw=icons/icon-256.png

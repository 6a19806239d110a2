#!/usr/bin/env bash
# Regenerates icon-32.png from icon.svg; run it again whenever icon.svg changes.
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
    # a fresh machine may not have package lists yet
    $SUDO apt-get install -y librsvg2-bin \
        || { $SUDO apt-get update && $SUDO apt-get install -y librsvg2-bin; }
fi

rsvg-convert --width 32 --height 32 --format png --output icon-32.png icon.svg

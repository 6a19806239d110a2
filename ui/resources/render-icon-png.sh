#!/usr/bin/env bash
# Regenerates icon-32.png from icon.svg; run it again whenever icon.svg changes.
set -euo pipefail
cd "$(dirname "$0")"
source ../../scripts/lib.sh
install_missing_packages librsvg2-bin

rsvg-convert --width 32 --height 32 --format png --output icon-32.png icon.svg

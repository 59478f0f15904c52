#!/usr/bin/env bash
# The Windows icon of the program: renders the SVG drawing at the sizes Windows asks for
# (16 to 48 px for lists and the taskbar, 64 and 256 px for large views) and packs them into
# one .ico file.
#
#   make-icon.sh SVG OUT.ico   e.g. make-icon.sh packaging/izvestai.svg build/izvestai.ico
#
# Needs rsvg-convert (librsvg2-bin) and icotool (icoutils). The 256 px image is stored as PNG
# inside the .ico, as Windows expects for that size; the smaller ones as bitmaps.
set -euo pipefail

svg=${1:-}
out=${2:-}
[ -n "$svg" ] && [ -n "$out" ] || { echo "usage: $0 SVG OUT.ico" >&2; exit 2; }
[ -f "$svg" ] || { echo "$0: $svg: no such file" >&2; exit 1; }
for tool in rsvg-convert icotool; do
    command -v "$tool" >/dev/null || { echo "$0: $tool not found (apt-get install librsvg2-bin icoutils)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pngs=()
for size in 16 24 32 48 64; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio --format png \
        --output "$work/$size.png" "$svg"
    pngs+=("$work/$size.png")
done
rsvg-convert --width 256 --height 256 --keep-aspect-ratio --format png --output "$work/256.png" "$svg"

icotool --create --output "$work/out.ico" "${pngs[@]}" --raw="$work/256.png"
mv "$work/out.ico" "$out"

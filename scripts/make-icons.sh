#!/bin/sh
# Makes the window icons (platform/qt/icons/icon-N.png) from the program's SVG icon, with
# headless Chromium, which draws SVG as browsers do. Run again when the SVG changes.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
svg=$here/packaging/io.github.entropysimulation.svg
out=$here/platform/qt/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox="--no-sandbox"
for s in 16 24 32 48 64 128 256; do
    printf '<html><body style="margin:0;background:transparent"><img src="file://%s" width="%s" height="%s" style="display:block"></body></html>\n' \
        "$svg" "$s" "$s" >"$work/icon.html"
    chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$work/profile" $sandbox \
        --default-background-color=00000000 --hide-scrollbars --window-size=$s,$s \
        --screenshot="$out/icon-$s.png" "file://$work/icon.html" >/dev/null 2>&1
done

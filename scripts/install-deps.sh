#!/bin/sh
# Installs the Debian packages that building, running and testing need.
set -eu

packages="build-essential cmake qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev libbenchmark-dev tesseract-ocr fonts-dejavu-core fonts-dejavu-extra gettext locales pkg-config libgif-dev zlib1g-dev libavcodec-dev libavformat-dev libswscale-dev libxcb1-dev"
# --xvfb: a virtual display and the tools that drive and photograph it.
# --wayland: a compositor (weston) and Qt's Wayland platform, for scripts/wayland-check.sh.
# --openbox: the openbox window manager, tesseract to read its dialogs and python3 to look at
#   its screenshots, for scripts/openbox-check.sh.
# --fuzz: clang with libFuzzer and the sanitizer runtimes.
# --web: emscripten, the text renderer and the font subsetter of the browser edition.
# --browser: headless Chromium driven by Selenium, for the browser edition's tests.
# --package: what builds the Debian package and checks it and its metadata.
# --spreadsheet: LibreOffice Calc, for scripts/spreadsheet-check.sh (large; not in CI).
for flag in "$@"; do
    case $flag in
        --xvfb) packages="$packages xvfb xdotool imagemagick x11-utils ffmpeg" ;;
        --wayland) packages="$packages weston qt6-wayland xvfb xdotool imagemagick" ;;
        --openbox) packages="$packages openbox tesseract-ocr python3" ;;
        --fuzz) packages="$packages clang libclang-rt-14-dev" ;;
        --web) packages="$packages emscripten libstb-dev fonttools python3 python3-markdown" ;;
        --browser) packages="$packages chromium chromium-driver python3-selenium" ;;
        --package) packages="$packages dpkg-dev help2man lintian desktop-file-utils appstream appstream-compose man-db xvfb xdotool x11-utils ffmpeg" ;;
        --spreadsheet) packages="$packages libreoffice-calc python3" ;;
        *) echo "install-deps.sh: unknown flag $flag (known: --xvfb, --openbox, --wayland, --fuzz, --web, --browser, --package, --spreadsheet)" >&2; exit 2 ;;
    esac
done

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing

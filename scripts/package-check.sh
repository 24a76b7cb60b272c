#!/bin/sh
# Builds the Debian package as it is published and checks it as Debian would:
# lintian (no error, no warning), desktop-file-validate and appstreamcli --pedantic on
# the files it installs, and every teachers' guide with every picture it shows. With --install it then installs the package as a new user
# would (apt-get install --no-install-recommends), starts the installed program under
# Xvfb until its frame shows, looks up its manual page and records an MP4 with it, which
# loads the MP4 module from the package's private library folder.
#
#   ./scripts/package-check.sh [--install]      the package is left in build-package/
set -eu
cd "$(dirname "$0")/.."

install=no
for arg in "$@"; do
    case $arg in
        --install) install=yes ;;
        *) echo "package-check.sh: unknown option $arg (known: --install)" >&2; exit 2 ;;
    esac
done
./scripts/install-deps.sh --package

build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DENTROPY_BUILD_TESTS=OFF -DENTROPY_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/entropy-simulation_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/entropy-simulation_*.deb)

echo "== lintian $deb"
lintian --fail-on error,warning --info "$deb"

echo "== the package's desktop entry and AppStream data"
tree="$build/package-tree"
rm -rf "$tree"
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop >"$build/desktop-validate.log" 2>&1 || true
if [ -s "$build/desktop-validate.log" ]; then cat "$build/desktop-validate.log" >&2; exit 1; fi
appstreamcli validate --pedantic --no-net "$tree"/usr/share/metainfo/*.metainfo.xml

echo "== the teachers' guides and their pictures"
doc="$tree/usr/share/doc/entropy-simulation"
for guide in docs/guide*.md; do
    name=${guide#docs/}
    if [ ! -f "$doc/$name" ]; then echo "package-check.sh: the package lacks $name" >&2; exit 1; fi
    for image in $(grep -o '](images/[^)]*)' "$guide" | sed 's/^](//; s/)$//'); do
        if [ ! -f "$doc/$image" ]; then
            echo "package-check.sh: $name shows $image, which the package lacks" >&2
            exit 1
        fi
    done
done
echo "package-check.sh: $(ls docs/guide*.md | wc -l) guides with all their pictures"

[ $install = yes ] || exit 0

echo "== apt-get install --no-install-recommends $deb"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "./$deb"
man -w entropy-simulation

echo "== the installed program under Xvfb"
. ./scripts/xvfb-display.sh
start_xvfb
HOME="$work/home"
mkdir "$HOME"
export HOME
/usr/bin/entropy-simulation >"$work/program.log" 2>&1 &
app_pid=$!
if ! timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' >/dev/null; then
    echo "package-check.sh: the installed program's frame did not appear:" >&2
    cat "$work/program.log" >&2
    exit 1
fi
echo "package-check.sh: the installed program started"

echo "== an MP4 recording by the installed program"
# FFmpeg's libraries belong to the MP4 module only, not to the program's start.
if ldd /usr/bin/entropy-simulation | grep -E 'libav(codec|format|util)'; then
    echo "package-check.sh: the installed program itself links FFmpeg's libraries" >&2
    exit 1
fi
QT_QPA_PLATFORM=offscreen /usr/bin/entropy-simulation --simulation entropy --seed 1 \
    --export "$work/export" --record "$work/run.mp4"
video=$(ffprobe -v error -count_frames -show_entries stream=codec_name,width,height,nb_read_frames \
                -of csv=p=0 "$work/run.mp4")
echo "package-check.sh: the installed program recorded $work/run.mp4: $video"
case $video in
    h264,*,*,501) ;;  # a whole run: the first picture and one every 4th of 2000 periods
    *) echo "package-check.sh: not the H.264 video of a whole run" >&2; exit 1 ;;
esac

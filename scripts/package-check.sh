#!/bin/sh
# Builds the Debian package as it is published and checks it as Debian would:
# lintian (no error, no warning), desktop-file-validate and appstreamcli --pedantic on
# the files it installs, every teachers' guide with every picture it shows, a second
# build in another folder that gives the same bytes, and no build path in the program.
# With --install it then installs the package as a new user would (apt-get install
# --no-install-recommends, and without /usr/share/doc, which a system may leave out),
# starts the installed program under Xvfb until its frame shows, opens its guide with F1,
# looks up its manual page and records an MP4 with it, which loads the MP4 module from
# the package's private library folder.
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

package() {
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
          -DENTROPY_BUILD_TESTS=OFF -DENTROPY_BUILD_BENCHMARKS=OFF
    cmake --build "$1" -j"$(nproc)"
    rm -f "$1"/entropy-simulation_*.deb
    (cd "$1" && cpack -G DEB)
}
build=build-package
package "$build"
deb=$(ls "$build"/entropy-simulation_*.deb)

echo "== the package built again in another folder"
package build-package-again
if ! cmp "$deb" build-package-again/entropy-simulation_*.deb; then
    echo "package-check.sh: two builds of the same sources in two folders gave different packages" >&2
    exit 1
fi
echo "package-check.sh: two builds in two folders gave the same bytes"

echo "== lintian $deb"
lintian --fail-on error,warning --info "$deb"

echo "== the package's desktop entry and AppStream data"
tree="$build/package-tree"
rm -rf "$tree"
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop >"$build/desktop-validate.log" 2>&1 || true
if [ -s "$build/desktop-validate.log" ]; then cat "$build/desktop-validate.log" >&2; exit 1; fi
appstreamcli validate --pedantic --no-net "$tree"/usr/share/metainfo/*.metainfo.xml

echo "== the languages a software centre counts (appstreamcli compose)"
rm -rf "$build/compose"
appstreamcli compose --no-net --prefix=/usr --origin=entropy-simulation --result-root="$build/compose" "$tree" >/dev/null
de=$(zcat "$build"/compose/usr/share/swcatalog/xml/*.xml.gz | sed -n 's|.*<lang percentage="\([0-9]*\)">de</lang>.*|\1|p')
if [ -z "$de" ] || [ "$de" -lt 90 ]; then
    echo "package-check.sh: a software centre counts German as ${de:-0} % translated" >&2
    exit 1
fi
echo "package-check.sh: German counted as $de % translated"

echo "== no build path in the installed files"
if grep -rlF "$PWD" "$tree"; then
    echo "package-check.sh: these installed files name the build folder $PWD" >&2
    exit 1
fi

echo "== the teachers' guides and their pictures"
doc="$tree/usr/share/entropy-simulation"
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

echo "== apt-get install --no-install-recommends $deb, without /usr/share/doc"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    -o 'Dpkg::Options::=--path-exclude=/usr/share/doc/*' "./$deb"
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

echo "== the window's class is the desktop entry's StartupWMClass"
frame=$(xdotool search --onlyvisible --name '^Entropy Simulation$' | head -n 1)
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/io.github.entropysimulation.desktop)
if ! xprop -id "$frame" WM_CLASS | grep -qF "\"$wm_class\""; then
    echo "package-check.sh: the frame's $(xprop -id "$frame" WM_CLASS) lacks the StartupWMClass '$wm_class'" >&2
    exit 1
fi
echo "package-check.sh: window class $wm_class"

echo "== F1 opens the installed guide"
xdotool windowfocus --sync "$frame"
xdotool key F1
guide=$(timeout 10 xdotool search --sync --onlyvisible --name "^Teachers' guide\$" | head -n 1) || true
# The guide's own window is wide; the box that says a document cannot be read is not.
eval "$(xdotool getwindowgeometry --shell "${guide:-0}" 2>/dev/null)" || WIDTH=0
if [ -z "$guide" ] || [ "${WIDTH:-0}" -lt 500 ]; then
    echo "package-check.sh: F1 did not show the installed guide" >&2
    exit 1
fi
echo "package-check.sh: F1 showed the guide (${WIDTH}x$HEIGHT)"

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

#!/bin/sh
# Drives the built program as a user would, under a virtual display (Xvfb, 1024x768, no
# window manager): chooses each simulation in its own run of the program and uses the
# menus from the keyboard (Start, Stop, Reset, the options, Motion, the dialogs, Record,
# Save data, Exit).
# Screenshots show what a user would look at; the checks read their pixels.
#
#   ./scripts/xvfb-check.sh [PROGRAM]      PROGRAM defaults to build/entropy-simulation
#
# The screenshots are kept in build/xvfb-check/. Exits 1 if a check fails.
set -eu
cd "$(dirname "$0")/.."

. ./scripts/xvfb-display.sh
find_program "${1:-}"
./scripts/install-deps.sh --xvfb

out=build/xvfb-check
rm -rf "$out"
mkdir -p "$out"

start_xvfb

fatal() {
    echo "xvfb-check.sh: $*" >&2
    if [ -f "$work/program.log" ]; then cat "$work/program.log" >&2; fi
    exit 1
}

# --- Pixels -------------------------------------------------------------------------

# bbox IMAGE COLOR: "X Y W H" of the pixels of COLOR, "0 0 0 0" when there are none.
bbox() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -bordercolor black -border 1 \
        -format '%@' info: | awk -F'[x+]' '$1 > 1 { print $3 - 1, $4 - 1, $1, $2; next } { print "0 0 0 0" }'
}
# run IMAGE GEOMETRY: "START LENGTH" of the longest run of pure white or black pixels
# along a one pixel wide column or one pixel high row, START counted on the screen.
run() {
    convert "$1" -crop "$2" -depth 8 txt:- | awk -F'[,:() ]+' -v geometry="$2" '
        BEGIN { split(geometry, g, /[x+]/); column = g[1] == 1 }
        NR > 1 { i = column ? $2 : $1
                 if (($3 == 0 && $4 == 0 && $5 == 0) || ($3 == 255 && $4 == 255 && $5 == 255)) {
                     if (len == 0) s = i
                     len++
                     if (len > best) { best = len; bs = s }
                 } else len = 0 }
        END { print bs + (column ? g[4] : g[3]), best + 0 }'
}
# cells IMAGE: the 80 cells of the entropy System window, y for yellow, b for black,
# . for anything else. On a 1024 pixel wide screen a cell is 12 pixels wide, and cell i
# is centred (i + 1) * 12 + 6 pixels right of the client area's left edge.
cells() {
    convert "$1" -crop "984x1+$sx+$cell_row" +repage -depth 8 txt:- | awk -F'[,:() ]+' '
        NR > 1 && $1 >= 18 && ($1 - 18) % 12 == 0 && $1 < 18 + 80 * 12 {
            printf "%s", ($3 == 255 && $4 == 255 && $5 == 0) ? "y" : ($3 == 0 && $4 == 0 && $5 == 0) ? "b" : "." }
        END { print "" }'
}
# letters TEXT CHAR FROM TO: how many of the characters FROM..TO-1 of TEXT are CHAR.
letters() {
    printf '%s' "$1" | cut -c"$(($3 + 1))-$4" | tr -cd "$2" | wc -c | tr -d ' '
}
# differs IMAGE1 IMAGE2 GEOMETRY: whether the rectangle shows other pixels.
differs() {
    d=$(compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 || true)
    [ "${d%%.*}" -gt 0 ] 2>/dev/null
}

red='#ff0000'    # system 1, colour 12
lime='#00ff00'   # system 2, colour 10
yellow='#ffff00' # a quantum, colour 14
blue='#0000bf'   # total entropy, colour 1
green='#00bf00'  # entropy of system 2, the Boltzmann mean, colour 2
dred='#bf0000'   # entropy of system 1, the fit, colour 4

# curves IMAGE: the pixels of the three entropy colours in the Graphics window.
curves() {
    echo $(($(count "$1" "$graphics" "$blue") + $(count "$1" "$graphics" "$green") + $(count "$1" "$graphics" "$dred")))
}

# --- The program --------------------------------------------------------------------

frame=""
start_program() {
    "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
    [ -n "$frame" ] || fatal "the program's frame did not appear"
    xdotool windowfocus --sync "$frame"
    sleep 1
}

# menu POPUP ITEM [grayed]: opens a popup of the menu bar by its mnemonic (Alt+POPUP),
# then chooses the item by its mnemonic; a grayed item leaves the popup open for Escape.
menu() {
    xdotool windowfocus --sync "$frame"
    xdotool key "alt+$1"
    sleep 0.3
    xdotool key "$2"
    sleep 0.5
    if [ "${3:-}" = grayed ]; then
        xdotool key Escape
        sleep 0.3
    fi
}

# shot NAME: the whole screen as build/xvfb-check/NAME.png.
shot() {
    sleep 0.3
    import -window root "$out/$1.png"
}

# dialog TITLE KEY...: waits for the dialog (up to $dialog_wait seconds, 10 unless set),
# sends it the keys (type:TEXT types TEXT) and waits until it has gone.
dialog() {
    title=$1
    shift
    d=$(timeout "${dialog_wait:-10}" xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
    if [ -z "$d" ]; then
        check "the dialog \"$title\" appears" false
        return
    fi
    check "the dialog \"$title\" appears" true
    xdotool windowfocus --sync "$d"
    for k in "$@"; do
        case $k in
            type:*) xdotool type --delay 50 "${k#type:}" ;;
            *) xdotool key "$k" ;;
        esac
        sleep 0.2
    done
    i=0
    while [ $i -le 50 ] && xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
        i=$((i + 1))
        sleep 0.1
    done
    check "the dialog \"$title\" closes" "[ $i -le 50 ]"
}

# exit_program [DIALOG]: File > Exit, pressing Return in the dialog DIALOG first if given.
exit_program() {
    menu f e
    if [ -n "${1:-}" ]; then dialog "$1" Return; fi
    i=0
    while kill -0 "$app_pid" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt 100 ] && fatal "the program did not end after File > Exit"
        sleep 0.1
    done
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    check "File > Exit ends the program with status 0 ($status)" '[ "$status" -eq 0 ]'
}

# --- Entropy simulation -------------------------------------------------------------

echo "Entropy simulation"
start_program
menu s e
shot entropy-start
img=$out/entropy-start.png

# Where the windows are. The System window's bars are outlined in black from the
# top-left pixel of its client area: red for system 1, green for system 2.
read -r x y w h <<EOF
$(bbox "$img" "$red")
EOF
sx=$((x - 1))
sy=$((y - 1))
read -r x y w h <<EOF
$(bbox "$img" "$lime")
EOF
check "the System window is 984 pixels wide, 82 cells of 12 (client area at $sx, $sy)" '[ $((x + w - sx)) -eq 984 ]'
check "the bars fill the System window's 192 rows" '[ "$h" -eq 191 ]'
read -r gy len <<EOF
$(run "$img" "1x$sy+$sx+0")
EOF
check "the Graphics window is 384 pixels high, above the System window ($len from row $gy)" '[ "$len" -eq 384 ]'
read -r x len <<EOF
$(run "$img" "1024x1+0+$((gy + 2))")
EOF
check "the Graphics window is 738 pixels wide, on the System window's left edge ($len from column $x)" \
    '[ "$x" -eq "$sx" ] && [ "$len" -eq 738 ]'
read -r y len <<EOF
$(run "$img" "1x$sy+$((sx + 983))+0")
EOF
check "the Results window is 384 pixels high, beside Graphics, on the System window's right edge" \
    '[ "$y" -eq "$gy" ] && [ "$len" -eq 384 ]'
eval "$(xdotool getwindowgeometry --shell "$frame")"
check "the frame is at the screen's top-left corner" '[ "$X" -eq 0 ] && [ "$Y" -eq 0 ]'
check "the frame holds the three windows (${WIDTH}x$HEIGHT)" \
    '[ "$WIDTH" -eq $((2 * sx + 984)) ] && [ "$HEIGHT" -eq $((sy + 192)) ]'

graphics="738x384+$sx+$gy"
results="236x380+$((sx + 744))+$((gy + 2))"
system="984x192+$sx+$sy"
read -r x y w h <<EOF
$(bbox "$img" "$yellow")
EOF
cell_row=$((y + h / 2))
c=$(cells "$img")
check "at the start the 20 cells of system 1 are yellow, the 60 of system 2 black ($c)" \
    '[ "$(letters "$c" y 0 20)" -eq 20 ] && [ "$(letters "$c" b 20 80)" -eq 60 ]'
curves0=$(curves "$img")

# The runs go without the demon: with it the quanta crowd into system 1, and a run of
# a few seconds may well end with all of them there.
menu s s
sleep 4
menu s p
shot entropy-run1
img=$out/entropy-run1.png
c=$(cells "$img")
check "after a run 20 cells are yellow, some of them in system 2 ($c)" \
    '[ "$(letters "$c" y 0 80)" -eq 20 ] && [ "$(letters "$c" y 20 80)" -gt 0 ] && [ "$(letters "$c" b 0 20)" -gt 0 ]'
curves1=$(curves "$img")
check "the entropy curves appear ($curves0 -> $curves1 coloured pixels)" '[ "$curves1" -gt $((curves0 + 200)) ]'
check "the Results panel shows other values" 'differs "$out/entropy-start.png" "$img" "$results"'

menu s s
sleep 3
menu s p
shot entropy-run2
img=$out/entropy-run2.png
curves2=$(curves "$img")
check "the curves grow while the run goes on ($curves1 -> $curves2)" '[ "$curves2" -gt $((curves1 + 100)) ]'
check "the System window shows the cells that changed" 'differs "$out/entropy-run1.png" "$img" "$system"'

menu o m
dialog "Select delayed motion" type:100 Return
menu o d  # Demon on
menu o d  # Demon off
menu s t  # Reset
shot entropy-reset
img=$out/entropy-reset.png
c=$(cells "$img")
check "Reset puts the 20 quanta back into system 1 ($c)" \
    '[ "$(letters "$c" y 0 20)" -eq 20 ] && [ "$(letters "$c" b 20 80)" -eq 60 ]'
curves3=$(curves "$img")
check "Reset clears the curves ($curves3 coloured pixels, $curves0 at the start)" '[ "$curves3" -eq "$curves0" ]'

menu o n  # No color
shot entropy-nocolor
img=$out/entropy-nocolor.png
nc=$(($(count "$img" "$system" "$red") + $(count "$img" "$system" "$lime") + $(count "$img" "$system" "$yellow")))
check "No color leaves no colour in the System window ($nc coloured pixels)" '[ "$nc" -eq 0 ]'
menu o n  # colours again
shot entropy-color
nc=$(count "$out/entropy-color.png" "$system" "$red")
check "No color once more brings the colours back" '[ "$nc" -gt 0 ]'

# The Results window dragged by its caption while the run goes on: at its new place it
# shows the values as they change.
menu s s
xdotool mousemove $((sx + 844)) $((gy - 9)) mousedown 1
for step in 1 2 3 4; do
    xdotool mousemove $((sx + 844 - 15 * step)) $((gy - 9 + 5 * step))
    sleep 0.2
done
xdotool mouseup 1
sleep 0.5
shot entropy-moved1
sleep 1
shot entropy-moved2
menu s p
check "the Results window, moved, shows the run's values as they change" \
    'differs "$out/entropy-moved1.png" "$out/entropy-moved2.png" "236x60+$((sx + 684))+$((gy + 22))"'

exit_program

# Stop at equil.: the notice comes at the end of the first period with 15 quanta in
# system 2; after Continue> no notice can come for 100 periods, time enough for Exit.
# A fresh program with a fixed seed, so that the split is reached for certain: seed 11
# gets there after 81'600 steps, whatever the periods before took.
start_program --seed 11 --simulation entropy
menu o s
menu s s
dialog_wait=90 dialog "Equilibrium now" Return
exit_program

# --- Boltzmann distribution simulation ----------------------------------------------

echo "Boltzmann distribution simulation"
start_program
menu s b
shot boltzmann-start
img=$out/boltzmann-start.png
mean0=$(count "$img" "$graphics" "$green")
check "no fit before the run" '[ "$(count "$img" "$graphics" "$dred")" -eq 0 ]'

menu o s
dialog "Select initital condition" type:60 Return
shot boltzmann-select
check "Select exitation redraws the histogram" \
    'differs "$out/boltzmann-start.png" "$out/boltzmann-select.png" "$graphics"'
menu o l  # Show energy levels
shot boltzmann-levels
check "Show energy levels redraws the System window" \
    'differs "$out/boltzmann-select.png" "$out/boltzmann-levels.png" "$system"'

menu s s
sleep 10  # at one step per 10 ms well past t = 600, where the mean and the fit appear
menu s p
shot boltzmann-run
img=$out/boltzmann-run.png
mean1=$(count "$img" "$graphics" "$green")
fit1=$(count "$img" "$graphics" "$dred")
check "the mean bars grow ($mean0 -> $mean1 green pixels)" '[ "$mean1" -gt $((mean0 + 200)) ]'
check "the fit is drawn ($fit1 red pixels)" '[ "$fit1" -gt 100 ]'
check "the histogram bars change" 'differs "$out/boltzmann-levels.png" "$img" "$graphics"'
check "the particles move" 'differs "$out/boltzmann-levels.png" "$img" "$system"'
check "the Results panel shows other values" 'differs "$out/boltzmann-levels.png" "$img" "$results"'

menu o l grayed  # offered only after a Reset
menu o m
dialog "Select delayed motion" type:50 Return
menu s t  # Reset
shot boltzmann-reset
img=$out/boltzmann-reset.png
check "Reset removes the mean and the fit" '[ "$(count "$img" "$graphics" "$dred")" -eq 0 ]'
menu o n  # No color
shot boltzmann-nocolor
img=$out/boltzmann-nocolor.png
nc=$(($(count "$img" "$graphics" "$green") + $(count "$img" "$graphics" "$dred")))
check "No color leaves no colour in the Graphics window ($nc coloured pixels)" '[ "$nc" -eq 0 ]'

# Record, run, Stop recording: an animated GIF that an ordinary viewer opens; Save data;
# then a second recording, an MP4, that Exit ends.
menu f r
dialog "Record" ctrl+a "type:$work/run.gif" Return
menu s s
sleep 3
shot boltzmann-recording
menu f r  # Stop recording
frames=$(identify "$work/run.gif" 2>/dev/null | wc -l)
check "the recording is a GIF of many frames ($frames)" '[ "$frames" -gt 20 ]'
menu f d
dialog "Save data" ctrl+a "type:$work/data.csv" Return
rows=$(($(wc -l <"$work/data.csv" 2>/dev/null || echo 1) - 1))
check "Save data writes the periods so far ($rows rows)" '[ "$rows" -gt 100 ]'
menu f r
dialog "Record" ctrl+a "type:$work/run.mp4" Return
sleep 2
exit_program Record  # the message that the recording was saved
video=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,nb_read_frames \
    -of csv=p=0 "$work/run.mp4" 2>/dev/null || true)
check "Exit ends the MP4 recording with a complete file ($video)" \
    '[ "${video%%,*}" = h264 ] && [ "${video##*,}" -gt 10 ]'

# -display names the display where DISPLAY is unset.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" -display "$DISPLAY" >"$work/display.log" 2>&1 &
app_pid=$!
shown=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
check "-display opens the frame without DISPLAY" '[ -n "$shown" ]'
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

if [ "$failures" -gt 0 ]; then
    echo "xvfb-check.sh: $failures check(s) failed; the screenshots are in $out/" >&2
    exit 1
fi
echo "xvfb-check.sh: all checks passed; the screenshots are in $out/"

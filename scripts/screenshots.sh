#!/bin/sh
# Takes the screenshots of the teachers' guide: starts the program under a virtual
# display (Xvfb, 1024x768), drives it through its menus from the keyboard and saves
# the frame as PNG files in docs/images/.
#
#   ./scripts/screenshots.sh [PROGRAM]      PROGRAM defaults to build/entropy-simulation
#
# Takes two to three minutes: the runs go at the program's full speed (one period per
# 10 ms), so the waits below set how far each run has got in its picture.
set -eu
cd "$(dirname "$0")/.."

program=${1:-build/entropy-simulation}
out=docs/images
case $program in /*) ;; *) program="$PWD/$program" ;; esac
if [ ! -x "$program" ]; then
    echo "screenshots.sh: no program at $program (build it first, or pass its path)" >&2
    exit 1
fi

# Debian's Xvfb, xdotool and ImageMagick, installed only where missing.
missing=""
for p in xvfb xdotool imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

. ./scripts/xvfb-display.sh

start_xvfb

mkdir -p "$out"
frame=""

# Starts the program and gives its frame the keyboard focus (there is no window manager).
start_program() {
    "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    frame=$(timeout 20 xdotool search --sync --onlyvisible --name '^Entropy Simulation$' | head -n 1) || true
    if [ -z "$frame" ]; then
        echo "screenshots.sh: the program's frame did not appear:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$frame"
    sleep 1
}

# menu POPUP ITEM: opens a popup of the menu bar by its mnemonic (Alt+POPUP), then
# chooses the item by its mnemonic.
menu() {
    xdotool key "alt+$1"
    sleep 0.4
    xdotool key "$2"
    sleep 0.6
}

# shot NAME: saves the frame, cut out of the screen, as docs/images/NAME.png.
shot() {
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$frame")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$1.png"
    echo "$out/$1.png"
}

# Ends the program with File > Exit and waits for it.
exit_program() {
    menu f e
    i=0
    while kill -0 "$app_pid" 2>/dev/null; do
        i=$((i + 1))
        if [ $i -gt 50 ]; then
            echo "screenshots.sh: the program did not end after File > Exit" >&2
            exit 1
        fi
        sleep 0.1
    done
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# Entropy simulation: Select > Entropy simulation.
start_program
menu s e
shot entropy-start
menu s s            # Simulate > Start/Resume
sleep 8             # about 80000 steps
menu s p            # Simulate > Stop
shot entropy-running
menu o d            # Options > Demon
menu s s
sleep 9             # the demon drives the energy back into system 1
menu s p
shot entropy-demon
menu o d            # demon off again
menu o s            # Options > Stop at equil.
# The run pauses with the notice "Equilibrium now" at the end of the first period that
# leaves 15 quanta in system 2; that is a matter of chance, so up to three runs.
caught=""
for _ in 1 2 3; do
    menu s t        # Simulate > Reset
    menu s s
    if notice=$(timeout 25 xdotool search --sync --onlyvisible --name '^Equilibrium now$' 2>/dev/null | head -n 1) \
        && [ -n "$notice" ]; then
        shot entropy-equilibrium
        caught=yes
        xdotool windowfocus --sync "$notice" key Return     # Continue>
        xdotool windowfocus --sync "$frame"
        sleep 0.5
        menu s p
        break
    fi
    menu s p        # grayed, and harmless, when the run has reached its end
done
[ -n "$caught" ] || echo "screenshots.sh: no equilibrium notice in three runs; entropy-equilibrium.png not taken" >&2
menu o s            # Stop at equil. off again
menu s t
menu o n            # Options > No color (resets once more)
menu s s
sleep 6
menu s p
shot entropy-nocolor
exit_program

# Boltzmann distribution simulation: Select > Boltzman distribution.
start_program
menu s b
shot boltzmann-start
menu s s
sleep 30            # about 3000 steps: the mean and the fit appear from t = 600 on
menu s p
shot boltzmann-running
menu s t            # Simulate > Reset
menu o l            # Options > Show energy levels
menu s s
sleep 12
menu s p
shot boltzmann-levels
exit_program

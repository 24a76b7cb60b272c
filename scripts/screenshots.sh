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

# start_program [OPTION]...: starts the program with those options and gives its frame
# the keyboard focus (there is no window manager). The runs have fixed seeds, so that
# the guide can tell what each picture shows.
start_program() {
    title="Entropy Simulation" exit_keys="f e"
    case " $* " in *" --language de "*) title="Entropie-Simulation" exit_keys="d b" ;; esac
    "$program" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    frame=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1) || true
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
    # shellcheck disable=SC2086
    menu $exit_keys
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
start_program --seed 11
menu s e
shot entropy-start
menu s s            # Simulate > Start/Resume
sleep 8             # about 80000 steps
menu s p            # Simulate > Stop
shot entropy-running
menu v s            # View > Split distribution: the same run, counted by splits
shot entropy-split
menu v t            # View > Time curves
menu o d            # Options > Demon
menu s s
sleep 9             # the demon drives the energy back into system 1
menu s p
shot entropy-demon
menu o d            # demon off again
menu s t            # Simulate > Reset
menu o n            # Options > No color (resets once more)
menu s s
sleep 6
menu s p
shot entropy-nocolor
exit_program

# Seed 11 pauses at equilibrium first after 81600 steps, with the notice "Equilibrium now".
start_program --simulation entropy --seed 11 --stop-at-equilibrium
menu s s
if notice=$(timeout 30 xdotool search --sync --onlyvisible --name '^Equilibrium now$' 2>/dev/null | head -n 1) \
    && [ -n "$notice" ]; then
    shot entropy-equilibrium
    xdotool windowfocus --sync "$notice" key Return     # Continue>
    xdotool windowfocus --sync "$frame"
    sleep 0.5
else
    echo "screenshots.sh: no equilibrium notice; entropy-equilibrium.png not taken" >&2
fi
exit_program

# An ensemble of 100 runs: the mean curves with their deviation bands.
start_program --simulation entropy --seed 11 --runs 100
menu s s
sleep 12
menu s p
shot entropy-ensemble
exit_program

# The program in German.
start_program --simulation entropy --seed 11 --language de
menu s s
sleep 6
menu s a            # Simulation > Anhalten
shot entropy-german
exit_program

# Boltzmann distribution simulation: Select > Boltzman distribution.
start_program --seed 12
menu s b
shot boltzmann-start
menu s s
sleep 30            # about 3000 steps: the mean and the fit appear from t = 600 on
menu s p
shot boltzmann-running
menu v t            # View > Theory curve
menu v l            # View > Log scale
shot boltzmann-theory
menu v t
menu v l
menu s t            # Simulate > Reset
menu o l            # Options > Show energy levels
menu s s
sleep 12
menu s p
shot boltzmann-levels
exit_program

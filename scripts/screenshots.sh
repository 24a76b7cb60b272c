#!/bin/sh
# Takes the screenshots of the teachers' guides: starts the program under a virtual
# display (Xvfb, 1024x768), drives it through its menus from the keyboard and saves
# the frame as PNG files, those of the English guide (docs/guide.md) in docs/images/,
# those of the German one (docs/guide.de.md) in docs/images/de/.
#
#   ./scripts/screenshots.sh [PROGRAM]      PROGRAM defaults to build/entropy-simulation
#   LANGUAGES=de ./scripts/screenshots.sh   only the German pictures ("en de" by default)
#
# One picture, of the lecture-hall layout, is taken on a screen of 1920x1080.
#
# Takes about three minutes for each language: the runs go at the program's
# full speed (one period per 10 ms), so the waits below set how far each run has got in
# its picture. The runs have fixed seeds, so that both guides show the same runs.
set -eu
cd "$(dirname "$0")/.."

. ./scripts/xvfb-display.sh
find_program "${1:-}"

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


start_xvfb

frame=""

# The menus' letters in each language: popup and item, as Alt+popup, item.
set_language() {
    language=$1
    case $language in
    en) shots=docs/images title="Entropy Simulation" notice_title="Equilibrium now"
        k_exit="f e" k_entropy="s e" k_boltzmann="s b" k_start="s s" k_stop="s p" k_reset="s t"
        k_split="v s" k_time="v t" k_theory="v t" k_log="v l"
        k_demon="o d" k_nocolor="o n" k_levels="o l" k_sizes="o z" ;;
    de) shots=docs/images/de title="Entropie-Simulation" notice_title="Gleichgewicht"
        k_exit="d b" k_entropy="a e" k_boltzmann="a b" k_start="s s" k_stop="s a" k_reset="s z"
        k_split="a v" k_time="a z" k_theory="a t" k_log="a l"
        k_demon="o d" k_nocolor="o o" k_levels="o n" k_sizes="o g" ;;
    *) echo "screenshots.sh: no language '$language' (en or de)" >&2; exit 2 ;;
    esac
    mkdir -p "$shots"
}

# start_program [OPTION]...: starts the program in the current language with those
# options and gives its frame the keyboard focus (there is no window manager).
start_program() {
    "$program" --language "$language" "$@" >"$work/program.log" 2>&1 &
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

# shot NAME: saves the frame, cut out of the screen, as NAME.png among the language's
# pictures.
shot() {
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$frame")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shots/$1.png"
    echo "$shots/$1.png"
}

# Ends the program with File > Exit and waits for it.
exit_program() {
    # shellcheck disable=SC2086
    menu $k_exit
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

# The pictures of one guide, in the current language. The item letters are those of
# the language (set_language); the comments name the English items.
# shellcheck disable=SC2086
take_pictures() {
    # Entropy simulation: Select > Entropy simulation.
    start_program --seed 11
    menu $k_entropy
    shot entropy-start
    menu $k_start       # Simulate > Start/Resume
    sleep 8             # about 80000 steps
    menu $k_stop        # Simulate > Stop
    shot entropy-running
    menu $k_split       # View > Split distribution: the same run, counted by splits
    shot entropy-split
    menu $k_time        # View > Time curves
    menu $k_demon       # Options > Demon
    menu $k_start
    sleep 9             # the demon drives the energy back into system 1
    menu $k_stop
    shot entropy-demon
    menu $k_demon       # demon off again
    menu $k_reset       # Simulate > Reset
    menu $k_nocolor     # Options > No color (resets once more)
    menu $k_start
    sleep 6
    menu $k_stop
    shot entropy-nocolor
    exit_program

    # The legend and the colour-blind-safe colours.
    start_program --simulation entropy --seed 11 --legend --palette safe
    menu $k_start
    sleep 8
    menu $k_stop
    shot entropy-legend
    exit_program

    # Seed 11 pauses at equilibrium first after 81600 steps, with the notice "Equilibrium now".
    start_program --simulation entropy --seed 11 --stop-at-equilibrium
    menu $k_start
    if notice=$(timeout 30 xdotool search --sync --onlyvisible --name "^$notice_title\$" 2>/dev/null | head -n 1) \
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
    menu $k_start
    sleep 12
    menu $k_stop
    shot entropy-ensemble
    exit_program

    # The English guide's picture of the program in German.
    if [ "$language" = en ]; then
        set_language de
        start_program --simulation entropy --seed 11
        menu $k_start
        sleep 6
        menu $k_stop
        shots=docs/images
        shot entropy-german
        exit_program
        set_language en
    fi

    # Boltzmann distribution simulation: Select > Boltzman distribution.
    start_program --seed 12
    menu $k_boltzmann
    shot boltzmann-start
    menu $k_start
    sleep 30            # about 3000 steps: the mean and the fit appear from t = 600 on
    menu $k_stop
    shot boltzmann-running
    menu $k_theory      # View > Theory curve
    menu $k_log         # View > Log scale
    shot boltzmann-theory
    menu $k_theory
    menu $k_log
    menu $k_reset       # Simulate > Reset
    menu $k_levels      # Options > Show energy levels
    menu $k_start
    sleep 12
    menu $k_stop
    shot boltzmann-levels
    exit_program

    # Options > Sizes...: 999 and OK show the dialog again with the range said in it;
    # Escape then leaves it, and the sizes stay.
    start_program --simulation boltzmann --seed 12
    menu $k_sizes
    xdotool type 999
    xdotool key Return
    sleep 0.6
    shot sizes-range
    xdotool key Escape
    sleep 0.3
    xdotool windowfocus --sync "$frame"
    exit_program
}

# The lecture hall: on a screen of 1920x1080 the graphs' texts and lines grow, the
# legend is on, and the equilibrium pause shows its banner in the System window.
lecture_hall() {
    start_program --simulation entropy --seed 11 --stop-at-equilibrium
    menu $k_start
    if notice=$(timeout 40 xdotool search --sync --onlyvisible --name "^$notice_title\$" 2>/dev/null | head -n 1) \
        && [ -n "$notice" ]; then
        shot entropy-lecture-hall
        xdotool windowfocus --sync "$notice" key Return     # Continue>
        xdotool windowfocus --sync "$frame"
        sleep 0.5
    else
        echo "screenshots.sh: no equilibrium banner; entropy-lecture-hall.png not taken" >&2
    fi
    exit_program
}

for l in ${LANGUAGES:-en de}; do
    set_language "$l"
    take_pictures
done

kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
start_xvfb 1920x1080
for l in ${LANGUAGES:-en de}; do
    set_language "$l"
    lecture_hall
done

# Sourced by the scripts that drive the program under Xvfb. It makes the scratch folder
# $work and ends, on exit, the program ($app_pid), any load processes ($busy_pids) and
# Xvfb. start_xvfb starts Xvfb on a free display (1024 x 768 x 24) and exports DISPLAY,
# QT_QPA_PLATFORM, the C locale and a private XDG_RUNTIME_DIR.
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
busy_pids=""
cleanup() {
    for p in $busy_pids; do kill "$p" 2>/dev/null || true; done
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# find_program [PATH]: sets $program to PATH (default build/entropy-simulation) made
# absolute, or ends the script when there is no program there.
find_program() {
    program=${1:-build/entropy-simulation}
    case $program in /*) ;; *) program="$PWD/$program" ;; esac
    if [ ! -x "$program" ]; then
        echo "$(basename "$0"): no program at $program (build it first, or pass its path)" >&2
        exit 1
    fi
}

# start_xvfb [WxH]: the screen size defaults to 1024x768.
start_xvfb() {
    # Xvfb picks a free display number and writes it to fd 3.
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    i=0
    while [ ! -s "$work/display" ]; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            echo "$(basename "$0"): Xvfb did not start:" >&2
            cat "$work/xvfb.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
    export QT_QPA_PLATFORM=xcb
    # The scripts look for the English window titles and menu letters, whatever the
    # locale of the user who runs them; a run that wants German says --language de.
    export LC_ALL=C.UTF-8
    unset LANGUAGE
    XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
}

# check DESCRIPTION CONDITION: CONDITION is a command list, evaluated in the caller; a
# failed check is told and counted in $failures.
failures=0
check() {
    if eval "$2"; then
        echo "ok    $1"
    else
        echo "FAIL  $1"
        failures=$((failures + 1))
    fi
}

# count IMAGE GEOMETRY COLOR: pixels of exactly COLOR in the rectangle WxH+X+Y.
count() {
    convert "$1" -crop "$2" +repage -fill black +opaque "$3" -fill white -opaque "$3" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Sourced by the play scripts: starts openbox and the program ($program) on
# the current X display, stops both when the script ends, finds the
# program's window ($window) and its drawing area on screen ($X $Y $WIDTH
# $HEIGHT, also written to geometry.txt), and defines focus_program,
# at, region_sum, await_still, await_differs, await_change, count_pixels
# and await_shot. Output goes to $out.
#
# Every wait is for the effect the next step needs, polled with a ceiling
# ($patience seconds) that a loaded machine running the sanitizer build stays
# well within, never for a time or a number of frames. A wait that runs out
# ends the script (status 1) saying which step ($step), what it waited for
# and where the screen it saw was saved, with the focus and window notes.
patience=120
step="start"
app=""
manager=""
finish() {
    [ -z "$app" ] || { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; }
    [ -z "$manager" ] || { kill "$manager" 2>/dev/null; wait "$manager" 2>/dev/null; }
}
trap finish EXIT

# Ends the play: a wait for $1 ran out at $step.
give_up() {
    shot="$out/gave-up.png"
    import -window root "$shot" 2>/dev/null
    {
        echo "step \"$step\": waited $patience s for $1; the screen then: $shot"
        [ -s "$out/geometry.txt" ] && echo "geometry: $(cat "$out/geometry.txt")"
        [ -s "$out/focus.txt" ] && cat "$out/focus.txt"
        [ -s "$out/openbox.log" ] && echo "openbox said: $(tail -n 3 "$out/openbox.log")"
        echo "windows:"
        xwininfo -root -tree | grep -v 'has no name'
    } | tee -a "$out/waits.txt"
    exit 1
}
deadline() { echo $(($(date +%s) + patience)); }

# openbox, once it manages the screen (it names itself on the root window):
# on a starved server it can fail to connect and end, and the program's
# window would then never be maximized. It is started again until it runs;
# what it printed is in openbox.log.
step="openbox"
limit=$(deadline)
until [ -n "$manager" ] && kill -0 "$manager" 2>/dev/null &&
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    [ "$(date +%s)" -lt "$limit" ] || give_up "openbox managing the screen"
    if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
        openbox >>"$out/openbox.log" 2>&1 &
        manager=$!
    fi
    sleep 0.2
done
step="start"
"$program" >"$out/program.log" 2>&1 &
app=$!

# The program's window focused again before a key or click ($1 says which;
# it names the step): a slow start can leave the focus elsewhere, and on a
# loaded machine one activation may time out, so it is asked for again until
# the window has it. Each time another window keeps the focus, its name goes
# to focus.txt for the failure's reader.
focus_program() {
    step=$1
    limit=$(deadline)
    while :; do
        timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
        active=$(xdotool getactivewindow 2>/dev/null)
        [ "$active" = "$window" ] && return 0
        echo "$1: focus on $active ($(xdotool getwindowname "$active" 2>/dev/null)), not $window" >>"$out/focus.txt"
        [ "$(date +%s)" -lt "$limit" ] || give_up "the focus on the program's window $window"
        sleep 0.5
    done
}

# A region at an offset ($1 $2, size $3 x $4) from the drawing area:
# WIDTHxHEIGHT+X+Y on screen.
at() { echo "$3x$4+$((X + $1))+$((Y + $2))"; }
# A region is WIDTHxHEIGHT+X+Y on screen; its checksum.
region_sum() {
    import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# Waits until the regions ($@) hold still: the same over four looks spread
# across 1.5 s, so a fade or a slow frame has ended.
await_still() {
    limit=$(deadline)
    last=$(for r in "$@"; do region_sum "$r"; done)
    same=0
    while [ $same -lt 3 ]; do
        [ "$(date +%s)" -lt "$limit" ] || give_up "the screen to hold still at $*"
        sleep 0.5
        now=$(for r in "$@"; do region_sum "$r"; done)
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        last=$now
    done
}
# Waits until region $1 differs from the checksum $2.
await_differs() {
    limit=$(deadline)
    while [ "$(region_sum "$1")" = "$2" ]; do
        [ "$(date +%s)" -lt "$limit" ] || give_up "a change at $1"
        sleep 0.2
    done
}
# Waits until region $1 differs from the checksum $2, then until the regions
# $1 and any more ($3...) hold still.
await_change() {
    await_differs "$1" "$2"
    region=$1
    shift 2
    await_still "$region" "$@"
}

# The count of the pixels of region $2 (WIDTHxHEIGHT+X+Y) of the image $1
# for which the awk condition $3, on r, g and b, holds.
count_pixels() {
    convert "$1" -crop "$2" +repage -depth 8 txt:- 2>/dev/null |
        awk -F'[^0-9]+' '/^[0-9]/ { r = $3; g = $4; b = $5; if ('"$3"') n++ } END { print n + 0 }'
}
# Takes the screen into the file $1 until the check $3 (a command, given the
# file) passes for it: the shot shows the effect ($2) the step waits for.
# An unrelated change on screen, or a frame that comes late, cannot pass it.
await_shot() {
    shot_file=$1
    limit=$(deadline)
    until import -window root "$shot_file" 2>/dev/null && $3 "$shot_file"; do
        [ "$(date +%s)" -lt "$limit" ] || give_up "$2"
        sleep 0.2
    done
}

# The program's window, once it is the one visible window of the program's
# process and is ready: the splash (which GTK names after the program too,
# so it matches a search for PENMARK) lies over the middle of the window
# until the first frame closes it, however late that comes. Then the window
# is a normal one (not of the splash's type), titled PENMARK, maximized by
# the window manager, and the same size on two looks in a row. Prints the
# window and its absolute geometry (xdotool counts the frame twice).
ready_window() {
    ids=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null)
    [ -n "$ids" ] && [ "$(echo "$ids" | wc -l)" -eq 1 ] || return 1
    props=$(xprop -id "$ids" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_NAME 2>/dev/null) || return 1
    echo "$props" | grep -q '_NET_WM_WINDOW_TYPE_NORMAL' || return 1
    echo "$props" | grep -q '^WM_NAME(.*) = "PENMARK' || return 1
    echo "$props" | grep -q '_NET_WM_STATE_MAXIMIZED_VERT' || return 1
    xwininfo -id "$ids" 2>/dev/null | awk -v id="$ids" '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { if (w > 0) print id, x, y, w, h; else exit 1 }'
}
limit=$(deadline)
seen=""
while :; do
    kill -0 "$app" 2>/dev/null || { echo "the program ended before its window was ready"; cat "$out/program.log"; exit 1; }
    found=$(ready_window)
    [ -n "$found" ] && [ "$found" = "$seen" ] && break
    seen=$found
    [ "$(date +%s)" -lt "$limit" ] || give_up "the program's window alone, titled PENMARK and maximized"
    sleep 0.5
done
read -r window X Y WIDTH HEIGHT <<EOF
$found
EOF
echo "$X $Y $WIDTH $HEIGHT" >"$out/geometry.txt"

# Sourced by the play scripts: starts openbox and the program ($program) on
# the current X display, stops both when the script ends, finds the
# program's window ($window) and its drawing area on screen ($X $Y $WIDTH
# $HEIGHT), and defines focus_program. Output goes to $out.
openbox >/dev/null 2>&1 &
manager=$!
"$program" >"$out/program.log" 2>&1 &
app=$!
finish() {
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    kill "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
}
trap finish EXIT
# The program's window focused again before a key or click: a slow start can
# leave the focus elsewhere, and on a loaded machine one activation may time
# out, so it is asked for a few times. Where another window keeps the focus,
# its name and the named windows go to focus.txt for the test's failure
# message; $1 says what was to be sent.
focus_program() {
    tries=0
    while :; do
        tries=$((tries + 1))
        timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
        active=$(xdotool getactivewindow 2>/dev/null)
        [ "$active" = "$window" ] && break
        if [ $tries -ge 5 ]; then
            {
                echo "$1: focus on $active ($(xdotool getwindowname "$active" 2>/dev/null)), not $window"
                xwininfo -root -tree | grep -v 'has no name'
            } >>"$out/focus.txt"
            break
        fi
        sleep 1
    done
}

# What a step waits for is a change of the screen where its effect shows,
# polled with a ceiling that a loaded machine or a sanitizer build stays
# well within, never a fixed time. A region is WIDTHxHEIGHT+X+Y on screen.
region_sum() {
    import -window root -crop "$1" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
# Waits until the region holds still for half a second: a fade or a slow
# frame has ended (a blinking caret gives up after 10 s).
await_still() {
    limit=$(($(date +%s) + 10))
    last=$(region_sum "$1")
    while [ "$(date +%s)" -lt "$limit" ]; do
        sleep 0.5
        now=$(region_sum "$1")
        [ "$now" = "$last" ] && return 0
        last=$now
    done
}
# Waits until the region differs from the checksum $2, then holds still.
await_change() {
    limit=$(($(date +%s) + 90))
    while [ "$(region_sum "$1")" = "$2" ]; do
        [ "$(date +%s)" -lt "$limit" ] || { echo "no change at $1" >>"$out/waits.txt"; return 0; }
        sleep 0.2
    done
    await_still "$1"
}

# A window with the title can go away again as the program starts (the
# splash closes at the first frame): take one that is still there 2 s later.
# xwininfo gives the absolute position (xdotool counts the frame twice).
tries=0
while :; do
    tries=$((tries + 1))
    [ $tries -le 90 ] || { echo "no PENMARK window"; exit 1; }
    sleep 1
    window=$(xdotool search --onlyvisible --name '^PENMARK' 2>/dev/null | tail -n 1)
    [ -n "$window" ] || continue
    sleep 2
    timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || continue
    info=$(xwininfo -id "$window" 2>/dev/null) || continue
    break
done
X=$(echo "$info" | awk '/Absolute upper-left X/ { print $4 }')
Y=$(echo "$info" | awk '/Absolute upper-left Y/ { print $4 }')
WIDTH=$(echo "$info" | awk '/Width:/ { print $2 }')
HEIGHT=$(echo "$info" | awk '/Height:/ { print $2 }')

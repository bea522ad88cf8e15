#!/bin/sh
# Runs the program on the current X display under openbox with the shipped
# settings and plays a user: F1 (the explorer closed), a mouse stroke, key S
# (sleep on), a stroke drawn while frames sleep, key 1. Leaves in the output
# folder:
#   geometry.txt   X Y WIDTH HEIGHT of the program's drawing area on screen
#   stroke.png     the screen after the first stroke ended
#   sleep.png      the screen with the sleep switched on
#   frames.txt     one line a screen capture taken during the slow stroke:
#                  seconds since the first, and the checksum of the screen
# $1: the program, $2: the output folder.
set -u
program=$1
out=$2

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
# A key to the program's window, focused again first: a slow start can leave
# the focus elsewhere, and on a loaded machine one activation may time out,
# so it is asked for a few times. Where another window keeps the focus, its
# name and the named windows go to focus.txt for the test's failure message.
press() {
    tries=0
    while :; do
        tries=$((tries + 1))
        timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1
        active=$(xdotool getactivewindow 2>/dev/null)
        [ "$active" = "$window" ] && break
        if [ $tries -ge 5 ]; then
            {
                echo "key $1: focus on $active ($(xdotool getwindowname "$active" 2>/dev/null)), not $window"
                xwininfo -root -tree | grep -v 'has no name'
            } >>"$out/focus.txt"
            break
        fi
        sleep 1
    done
    xdotool key "$1"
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
# The settings open the explorer at start; F1 closes it so that the readout
# at the right shows.
press F1
sleep 2
echo "$X $Y $WIDTH $HEIGHT" >"$out/geometry.txt"

# A stroke of three points, 200 and 260 pixels right of the left edge, 200 down.
xdotool mousemove $((X + 200)) $((Y + 200)) mousedown 1
xdotool mousemove $((X + 260)) $((Y + 200))
xdotool mousemove $((X + 320)) $((Y + 240)) mouseup 1
sleep 2
import -window root "$out/stroke.png"

press s
sleep 3
import -window root "$out/sleep.png"

# While the frames sleep, a stroke grows by a point every 50 ms; the screen is
# taken as often as it can be.
xdotool mousemove $((X + 100)) $((Y + 400)) mousedown 1
(
    i=0
    while [ $i -lt 80 ]; do
        xdotool mousemove $((X + 100 + i * 4)) $((Y + 400))
        sleep 0.05
        i=$((i + 1))
    done
) &
mover=$!
start=$(date +%s.%N)
: >"$out/frames.txt"
n=0
while [ $n -lt 16 ]; do
    sum=$(import -window root rgb:- | md5sum | cut -d' ' -f1)
    now=$(date +%s.%N)
    awk -v now="$now" -v start="$start" -v sum="$sum" 'BEGIN { printf "%.3f %s\n", now - start, sum }' >>"$out/frames.txt"
    n=$((n + 1))
done
wait "$mover"
xdotool mouseup 1
press 1
sleep 1
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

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

. "$(dirname "$0")/StartPenmark.sh"
press() {
    focus_program "key $1"
    xdotool key "$1"
}
# The settings open the explorer at start; F1 closes it so that the readout
# at the right (its title 108 pixels above the bottom) shows.
readout="110x20+$((X + WIDTH - 340))+$((Y + HEIGHT - 108))"
await_still "$readout"
before=$(region_sum "$readout")
press F1
await_change "$readout" "$before"

# A stroke of three points, 200 and 260 pixels right of the left edge, 200 down.
discs="140x60+$((X + 190))+$((Y + 190))"
before=$(region_sum "$discs")
step="the first stroke"
xdotool mousemove $((X + 200)) $((Y + 200)) mousedown 1
xdotool mousemove $((X + 260)) $((Y + 200))
xdotool mousemove $((X + 320)) $((Y + 240)) mouseup 1
await_change "$discs" "$before"
import -window root "$out/stroke.png"

# "sleep" turns red, 45 pixels above the bottom.
label="120x30+$((X + 200))+$((Y + HEIGHT - 45))"
before=$(region_sum "$label")
press s
await_change "$label" "$before"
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
# Key 1 shows nothing; S after it turns the sleep off again, and the label
# going back shows that the program has taken both keys.
before=$(region_sum "$label")
press 1
press s
await_change "$label" "$before"
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

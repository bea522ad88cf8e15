#!/bin/sh
# Runs the program on the current X display under openbox with the shipped
# settings (the explorer opens at start on PENMARK) and plays a user of the
# hot keys around the explorer's edits: sets "Mouse Radius" to 99 or more and
# leaves it with Enter, clicks a mouse stroke of one point into the scene,
# types ~, M, P, 4 and 5 into "Sleep Time Sec" and leaves it with Esc, then
# presses each of the five keys. Leaves in the output folder:
#   geometry.txt     X Y WIDTH HEIGHT of the program's drawing area on screen
#   edits.txt        the x offset of the inside of the explorer's edits
#   stroke.png       the one-point stroke, its disc filled
#   typed.png        the five keys typed into "Sleep Time Sec"
#   typed_logs.txt   the count of log windows open then
#   logs.txt         the count of log windows open after ~
#   minimized.png    after M
#   paused.png       after P
#   wire.png         after 4
#   filled.png       after 5
# Positions are offsets from the drawing area's upper-left corner.
# $1: the program, $2: the output folder.
set -u
program=$1
out=$2
: >"$out/waits.txt"

. "$(dirname "$0")/StartPenmark.sh"

# A region at an offset from the drawing area: WIDTHxHEIGHT+X+Y on screen.
at() { echo "$3x$4+$((X + $1))+$((Y + $2))"; }

# The region $1 of the screen into the file $2.
grab() { import -window root -crop "$1" +repage "$2" 2>/dev/null; }
# Columns of the region $1 in which the screen now differs from the file $2.
changed_columns() {
    grab "$1" "$out/now.png" || { echo 0; return; }
    convert "$2" "$out/now.png" -compose difference -composite -colorspace gray -threshold 0 \
        -scale "${1%%x*}x1!" -threshold 0 -format "%[fx:round(mean*w)]" info: 2>/dev/null || echo 0
}

# Waits until an edit's region ($1) differs from the file $2 in three
# columns or more: a letter typed, or the selection shown or gone; a blinking
# caret changes one.
await_typed() {
    limit=$(deadline)
    while [ "$(changed_columns "$1" "$2")" -lt 3 ]; do
        [ "$(date +%s)" -lt "$limit" ] || give_up "a letter or the selection shown at $1"
        sleep 0.05
    done
}

# A click into an edit at an offset: editing starts with its text selected.
click_edit() {
    focus_program "click $1 $2"
    grab "$3" "$out/before.png"
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    await_typed "$3" "$out/before.png"
}

# Characters come from the keyboard state read once a frame. A key is held
# for less than the program's repeat delay (0.4 s), so that it types once,
# and pressed again while the edit ($2) does not show it typed: a frame
# slower than the hold misses it. (Held until the screen showed it, a key
# repeats for as long as a slow screen capture takes.)
type_key() {
    focus_program "type $1"
    grab "$2" "$out/before.png"
    limit=$(deadline)
    while :; do
        xdotool keydown "$1"
        sleep 0.15
        xdotool keyup "$1"
        again=$(($(date +%s) + 2))
        while [ "$(date +%s)" -lt "$again" ]; do
            [ "$(changed_columns "$2" "$out/before.png")" -lt 3 ] || return 0
            sleep 0.05
        done
        [ "$(date +%s)" -lt "$limit" ] || give_up "$1 typed at $2"
    done
}

# A key press, then the wait for region $2 to show its effect and hold
# still; with a third argument only for the effect (an edit's caret, or the
# frame-rate's figures, never hold still).
press() {
    focus_program "key $1"
    before=$(region_sum "$2")
    xdotool key "$1"
    if [ $# -gt 2 ]; then await_differs "$2" "$before"; else await_change "$2" "$before"; fi
}

log_windows() { xdotool search --onlyvisible --name ' Log$' 2>/dev/null | wc -l; }

# Waits until $1 log windows are open.
await_log_windows() {
    limit=$(deadline)
    while [ "$(log_windows)" -ne "$1" ]; do
        [ "$(date +%s)" -lt "$limit" ] || give_up "$1 log windows open"
        sleep 0.2
    done
}

# The log window's close box, in openbox's title bar above its right end.
close_log_window() {
    log=$(xdotool search --onlyvisible --name ' Log$' 2>/dev/null | tail -n 1)
    [ -n "$log" ] || return 0
    info=$(xwininfo -id "$log")
    lx=$(echo "$info" | awk '/Absolute upper-left X/ { print $4 }')
    ly=$(echo "$info" | awk '/Absolute upper-left Y/ { print $4 }')
    lw=$(echo "$info" | awk '/Width:/ { print $2 }')
    xdotool mousemove $((lx + lw - 10)) $((ly - 10)) click 1
    await_log_windows 0
}

# Where the explorer's column of edits stands depends on the window's size
# when the explorer opened; their rows do not. The first run of three white
# pixels in the "Mouse Radius" row is the inside of its edit (the scene holds
# no white, the explorer's frame one pixel of it).
first_white() {
    import -window root -crop "${WIDTH}x1+$X+$((Y + $1))" +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/#FFFFFF/ { if ($1 == last + 1) run++; else { run = 1; start = $1 }
                                  last = $1; if (run == 3) { print start; exit } }'
}
step="the explorer's edits"
limit=$(deadline)
until [ -n "$(first_white 211)" ]; do
    [ "$(date +%s)" -lt "$limit" ] || give_up "the explorer's column of edits"
    sleep 0.2
done
await_still "$(at 0 211 "$WIDTH" 1)"
edits=$(($(first_white 211) + 1))
echo "$edits" >"$out/edits.txt"

radius=$(at "$edits" 203 66 16)      # inside the "Mouse Radius" edit
sleep_time=$(at "$edits" 110 66 16)  # inside the "Sleep Time Sec" edit
disc=$(at 70 500 40 40)              # left of the stroke's point, inside its disc
explorer=$(at 1150 560 60 60)        # the explorer's client, bare when minimized
fps=$(at 5 9 160 40)                 # the frame-rate display

# A value edited and the edit left with Enter: strokes get discs of 99 (or
# 999, where a key was pressed again after a slow frame).
click_edit $((edits + 35)) 211 "$radius"
type_key 9 "$radius"
type_key 9 "$radius"
press Return "$radius" caret

# The mouse stroke: one point, off the explorer.
focus_program "stroke"
before=$(region_sum "$disc")
xdotool mousemove $((X + 120)) $((Y + 520)) click 1
await_change "$disc" "$before"
xdotool mousemove $((X + 600)) $((Y + 300))
await_still "$disc"
import -window root "$out/stroke.png"

# While the edit takes text, the five keys are typed into it.
click_edit $((edits + 35)) 118 "$sleep_time"
for key in asciitilde m p 4 5; do type_key "$key" "$sleep_time"; done
log_windows >"$out/typed_logs.txt"
import -window root "$out/typed.png"
rm -f "$out/before.png" "$out/now.png"

# Left with Esc, the edit keeps the explorer's focus; the keys act again.
press Escape "$sleep_time" caret
focus_program "key ~"
xdotool key asciitilde
await_log_windows 1
log_windows >"$out/logs.txt"
close_log_window
press m "$explorer"
import -window root "$out/minimized.png"
press m "$explorer"
press p "$fps"
import -window root "$out/paused.png"
press p "$fps" figures
press 4 "$disc"
import -window root "$out/wire.png"
press 5 "$disc"
import -window root "$out/filled.png"
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

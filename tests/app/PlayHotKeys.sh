#!/bin/sh
# Runs the program on the current X display under openbox with the shipped
# settings (the explorer opens at start on PENMARK) and plays a user of the
# hot keys around the explorer's edits: sets "Mouse Radius" to 99 or more and
# leaves it with Enter, clicks a mouse stroke of one point into the scene,
# types ~, M, P and 4 into "Sleep Time Sec" while the disc is filled and
# leaves it with Esc, then presses each of those keys; with the disc in wire
# frame it types 5 into the edit, leaves it with Esc and presses 5. Leaves in
# the output folder:
#   geometry.txt     X Y WIDTH HEIGHT of the program's drawing area on screen
#   edits.txt        the x offset of the inside of the explorer's edits
#   stroke.png       the one-point stroke, its disc filled
#   typed.png        ~, M, P and 4 typed into "Sleep Time Sec"
#   typed_logs.txt   the count of log windows open then
#   left.png         the edit left with Esc, before any key acts
#   logs.txt         the count of log windows open after ~
#   minimized.png    after M, the explorer's client bare (restored.png: M again)
#   paused.png       after P, the frame-rate display reading "Paused"
#                    (unpaused.png: P again, figures again)
#   wire.png         after 4, the disc drawn as wire frame
#   typed5.png       5 typed into "Sleep Time Sec" (left5.png: the edit left)
#   filled.png       after 5, the disc filled again
# Positions are offsets from the drawing area's upper-left corner.
# $1: the program, $2: the output folder.
set -u
program=$1
out=$2
: >"$out/waits.txt"

. "$(dirname "$0")/StartPenmark.sh"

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

# A key that leaves an edit ($2): the wait is for the edit to show the value
# left (formatted, or given back), three columns or more against the edit as
# it was; a blinking caret changes one.
leave_edit() {
    focus_program "key $1"
    grab "$2" "$out/before.png"
    xdotool key "$1"
    await_typed "$2" "$out/before.png"
}

# A hot key, then screenshots into $out/$2.png until the check $3 passes for
# one: the wait is for the key's own effect, which the test reads again from
# the shot.
press() {
    focus_program "key $1"
    xdotool key "$1"
    await_shot "$out/$2.png" "$2 after key $1 ($3)" "$3"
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

# The log window's close box, in openbox's title bar above its right end,
# clicked again while the window stays open: a click that came as the window
# was still being framed can miss.
close_log_window() {
    limit=$(deadline)
    while :; do
        log=$(xdotool search --onlyvisible --name ' Log$' 2>/dev/null | tail -n 1)
        [ -n "$log" ] || return 0
        [ "$(date +%s)" -lt "$limit" ] || give_up "the log window closed"
        info=$(xwininfo -id "$log")
        lx=$(echo "$info" | awk '/Absolute upper-left X/ { print $4 }')
        ly=$(echo "$info" | awk '/Absolute upper-left Y/ { print $4 }')
        lw=$(echo "$info" | awk '/Width:/ { print $2 }')
        xdotool mousemove $((lx + lw - 10)) $((ly - 10)) click 1
        again=$(($(date +%s) + 30))
        while [ "$(log_windows)" -ne 0 ] && [ "$(date +%s)" -lt "$again" ]; do sleep 0.2; done
    done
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

# The checks on a shot ($1) that the waits for the keys' effects make; the
# test reads the same regions. A finished stroke's discs are gray; the
# explorer's client shows the theme's face.
gray_in_disc() { count_pixels "$1" "$disc" 'r >= 125 && r <= 131 && g >= 125 && g <= 131 && b >= 125 && b <= 131'; }
disc_filled() { [ "$(gray_in_disc "$1")" -gt $((40 * 40 * 9 / 10)) ]; }
disc_wire() { [ "$(gray_in_disc "$1")" -lt $((40 * 40 / 2)) ]; }
face_in_explorer() { count_pixels "$1" "$explorer" 'r >= 209 && r <= 215 && g >= 205 && g <= 211 && b >= 197 && b <= 203'; }
explorer_bare() { [ "$(face_in_explorer "$1")" -eq 0 ]; }
explorer_shown() { [ "$(face_in_explorer "$1")" -eq $((60 * 60)) ]; }
# What the frame-rate display's yellow text reads: "paused" where few of the
# columns its letters cover reach into the top fifth of the text (only the
# "P" and the "d" of "Paused" do; digits and capitals all do), "figures"
# otherwise, "none" without text.
fps_reads() {
    convert "$1" -crop "$fps" +repage -depth 8 txt:- 2>/dev/null | awk -F'[^0-9]+' '
        /^[0-9]/ && $3 > 180 && $4 > 180 && $5 < 100 {
            yellow[$1, $2] = 1; if (top == "" || $2 < top) top = $2; if ($2 > bottom) bottom = $2
            if (right == "" || $1 > right) right = $1 }
        END {
            if (top == "") { print "none"; exit }
            band = top + int((bottom - top) / 5)
            for (x = 0; x <= right; x++) {
                any = 0; high = 0
                for (y = top; y <= bottom; y++) if ((x, y) in yellow) { any = 1; if (y <= band) high = 1 }
                columns += any; tall += high
            }
            print (tall * 2 < columns) ? "paused" : "figures"
        }'
}
reads_paused() { [ "$(fps_reads "$1")" = paused ]; }
reads_figures() { [ "$(fps_reads "$1")" = figures ]; }

# A value edited and the edit left with Enter: strokes get discs of 99 (or
# 999, where a key was pressed again after a slow frame).
click_edit $((edits + 35)) 211 "$radius"
type_key 9 "$radius"
type_key 9 "$radius"
leave_edit Return "$radius"

# The mouse stroke: one point, off the explorer; the mouse is then moved off
# the disc, which stays filled.
focus_program "stroke"
before=$(region_sum "$disc")
xdotool mousemove $((X + 120)) $((Y + 520)) click 1
await_change "$disc" "$before"
xdotool mousemove $((X + 600)) $((Y + 300))
await_still "$disc"
await_shot "$out/stroke.png" "the stroke's disc filled" disc_filled

# While the edit takes text, the keys are typed into it and act on nothing.
# 4 (wire frame) is typed while the disc is filled, and 5 (filled) further on
# while it is wire frame, so that either one acting would show on its own; a
# shot once the edit is left, a later frame, shows a key that acted late.
click_edit $((edits + 35)) 118 "$sleep_time"
for key in asciitilde m p 4; do type_key "$key" "$sleep_time"; done
log_windows >"$out/typed_logs.txt"
await_shot "$out/typed.png" "a screenshot once ~, M, P and 4 typed" true

# Left with Esc, the edit keeps the explorer's focus; the keys act again.
leave_edit Escape "$sleep_time"
await_shot "$out/left.png" "a screenshot once the edit left" true
focus_program "key ~"
xdotool key asciitilde
await_log_windows 1
log_windows >"$out/logs.txt"
close_log_window
press m minimized explorer_bare
press m restored explorer_shown
press p paused reads_paused
press p unpaused reads_figures
press 4 wire disc_wire

click_edit $((edits + 35)) 118 "$sleep_time"
type_key 5 "$sleep_time"
await_shot "$out/typed5.png" "a screenshot once 5 typed" true
leave_edit Escape "$sleep_time"
await_shot "$out/left5.png" "a screenshot once the edit left again" true
rm -f "$out/before.png" "$out/now.png"
press 5 filled disc_filled
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

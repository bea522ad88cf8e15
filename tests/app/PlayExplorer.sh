#!/bin/sh
# Runs the program on the current X display under openbox with the shipped
# settings (the explorer opens at start) and plays a user of the explorer:
# maximizes it, picks SETTINGS in the Object combo, clears "Show Fps", presses
# "Undo", then types M into the "Title" edit. Leaves in the output folder:
#   geometry.txt   X Y WIDTH HEIGHT of the program's drawing area on screen
#   settings.png   the explorer on SETTINGS
#   cleared.png    after the click on "Show Fps"
#   undone.png     after "Undo"
#   typed.png      after M was typed into "Title"
# Positions are offsets from the drawing area's upper-left corner, for the
# explorer maximized over it.
# $1: the program, $2: the output folder.
set -u
program=$1
out=$2

. "$(dirname "$0")/StartPenmark.sh"

# A click at an offset, the program's window focused again first; then the
# wait for region $3 to show the click's effect, and for it (or region $4,
# where $3 holds a blinking caret) to hold still.
click() {
    focus_program "click $1 $2"
    before=$(region_sum "$3")
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    await_differs "$3" "$before"
    await_still "${4:-$3}"
}

# The screen once the mouse is off the controls (no hover, no tool tip):
# the control under the mouse ($2) has let its highlight go.
shot() {
    step="shot $1"
    xdotool mousemove $((X + 900)) $((Y + 500))
    await_still "$2"
    import -window root "$out/$1.png"
}

# Columns of a region that hold a dark pixel (as the test counts them).
dark_columns() {
    # import takes no -threshold: the crop is measured by convert.
    import -window root -crop "$1" +repage miff:- 2>/dev/null |
        convert miff:- -colorspace gray -threshold 35% -negate \
            -scale "${1%%x*}x1!" -threshold 0 -format "%[fx:round(mean*w)]" info: 2>/dev/null || echo 0
}

combo=$(at 150 24 120 20)
list=$(at 40 76 120 20)
check=$(at 484 300 11 11)
title=$(at 487 659 60 16)
face=$(at 930 390 20 20)  # the explorer's face right of the edit
# The explorer's maximize box: it is docked 16 pixels from the right edge;
# maximized, its Object combo comes to the upper left.
await_still "$combo"
click $((WIDTH - 49)) 28 "$combo"
click 182 34 "$list"     # the Object combo opens its list
click 80 86 "$check"     # SETTINGS, third in the list
shot settings "$(at 20 56 160 60)"
click 489 305 "$check"  # the "Show Fps" check box
shot cleared "$check"
click 648 35 "$check"   # "Undo"
shot undone "$check"
click 606 666 "$title" "$face"  # the "Title" edit
# Characters come from the keyboard state read once a frame: the key is held
# until a frame has taken it: a letter darkens more columns than the caret.
step="type M"
xdotool keydown shift+m
limit=$(deadline)
while [ "$(dark_columns "$title")" -lt 5 ]; do
    [ "$(date +%s)" -lt "$limit" ] || { xdotool keyup shift+m; give_up "a letter in the edit at $title"; }
    sleep 0.05
done
xdotool keyup shift+m
# The caret blinks in the edit: the explorer's face beside it holds still
# (a hot key taken for the letter would have minimized the explorer).
await_still "$face"
import -window root "$out/typed.png"
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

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
echo "$X $Y $WIDTH $HEIGHT" >"$out/geometry.txt"

# A click at an offset, the program's window focused again first.
click() {
    focus_program "click $1 $2"
    xdotool mousemove $((X + $1)) $((Y + $2)) click 1
    sleep 1
}

# The screen once the mouse is off the controls (no hover, no tool tip).
shot() {
    xdotool mousemove $((X + 900)) $((Y + 500))
    sleep 1
    import -window root "$out/$1.png"
}

# The explorer's maximize box: it is docked 16 pixels from the right edge.
click $((WIDTH - 49)) 28
click 182 34  # the Object combo opens its list
click 80 86   # SETTINGS, third in the list
shot settings
click 489 305  # the "Show Fps" check box
shot cleared
click 648 35  # "Undo"
shot undone
click 606 666  # the "Title" edit
# Characters come from the keyboard state read once a frame: the key is held
# for a few frames (shorter than the repeat delay).
xdotool keydown shift+m
sleep 0.25
xdotool keyup shift+m
sleep 1
import -window root "$out/typed.png"
kill -0 "$app" || { echo "the program ended"; exit 1; }
exit 0

#!/usr/bin/env bash
# Checks under a window manager that the main window's menus are reached by
# the keyboard alone: on an Xvfb display with openbox it starts the editor on
# the sample tiles and, with xdotool's keys only,
# - F10, Down, Return: File > Save opens the save dialog; the name typed there
#   and Return write the world;
# - Alt pressed and released alone, Down, Down, Return: File > Open opens the
#   open dialog (Escape closes it);
# - Alt, Right: the Options menu is the one highlighted; Escape leaves the bar;
# - Alt+F, then Down: no menu opens (Alt with another key leaves the bar);
# - F10, Escape, then Down: no menu opens (Escape gave the focus back).
# A menu that opened shows as a popup window (override-redirect); a dialog as
# a new window of the window manager.
# Then it makes a small world by the keys alone: Tab and the arrows through the
# terrain page (a tile picked in the tile palette, put into the frames set by
# Shift+F10 and the menu's "set frame", a terrain kind that takes objects,
# ADD), the map page (a map made and selected), the objects page (an object
# template) and the map again (the object placed by an arrow key with the
# objects palette open); the context menu key opens the object's menu at its
# cell and "properties" the object dialog, which Alt+F4 closes, after which
# the key opens the object's menu at its cell again; File > Save
# writes the world, File > Open reads it back, and a second Save must write
# the same bytes. Screenshots of each step go to OUT_DIR.
# Not part of make test: it needs Xvfb, openbox, xdotool, xprop, xwininfo,
# python3 and ImageMagick's import.
# Usage: scripts/keyboard-check.sh [BUILD_DIR [OUT_DIR [DISPLAY_NUMBER [openbox|none]]]]
#        (default build/run, build/keyboard-check, 94, openbox)
set -uo pipefail
tools=(Xvfb openbox xdotool xprop xwininfo python3 /usr/bin/import)
script=keyboard-check
default_display=94
# shellcheck source=editor-session.sh
. "$(dirname "$0")/editor-session.sh"
session_arguments "$@"

# Popup windows (open menus) on the screen, beside those there at the start.
popups() { echo $(($(override_redirect) - popups_at_start)); }
override_redirect() {
  local n=0 w
  for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' || continue
    xwininfo -id "$w" | grep -q IsViewable && n=$((n + 1))
  done
  echo "$n"
}
windows() { stacking | wc -w; }
keys() {
  xdotool key --delay 150 "$@"
  sleep 0.6
}
expect_popups() {  # count step
  local p
  p="$(popups)"
  [ "$p" -eq "$1" ] || fail "$2: $p menus open, not $1"
}
# The main window's caption, which the editor uses as its status line.
caption() { name_of "$main"; }
expect_caption() {  # text step
  local c
  c="$(caption)"
  [ "$c" = "$1" ] || fail "$2: the caption reads '$c', not '$1'"
}
# The top-left corner of the open popup menu, relative to the main window's
# client area ("none" when no menu is open).
popup_corner() {
  local w mx my mw mh
  read -r mx my mw mh < <(client "$main")
  for w in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' || continue
    xwininfo -id "$w" | grep -q IsViewable || continue
    xwininfo -id "$w" | awk -v mx="$mx" -v my="$my" \
      '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}END{print x - mx, y - my}'
    return
  done
  echo none
}
# The open menu must stand with its corner at client point ($1, $2), where a
# keyboard context action on a cell opens it (not at the mouse pointer).
expect_menu_at() {  # x y step
  local at x y
  at="$(popup_corner)"
  [ "$at" = none ] && { fail "$3: no menu open"; return; }
  read -r x y <<<"$at"
  [ $((x - $1)) -ge -2 ] && [ $((x - $1)) -le 2 ] && [ $((y - $2)) -ge -2 ] && [ $((y - $2)) -le 2 ] ||
    fail "$3: the menu opened at $x,$y, not at the cell's $1,$2"
}
# Waits until the window manager lists $1 windows; fails the step $2 if not.
expect_windows() {
  local k
  for k in $(seq 1 30); do
    [ "$(windows)" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "$2: $(windows) windows listed, not $1"
}

session_start
shown="$(windows)"
popups_at_start=0
popups_at_start="$(popups)"
# The main window is active, nothing in it focused yet: a click on the empty
# band right of the page tabs.
click_at "$main" 860 31

keys F10
shot 1-f10
expect_popups 0 "F10 (the bar highlighted, no menu open)"
keys Down
shot 2-f10-down
expect_popups 1 "F10 Down (File open)"
keys Return
expect_windows $((shown + 1)) "F10 Down Return (the save dialog)"
shot 3-save-dialog
xdotool type --delay 20 "$work/by-keys.wld"
keys Return
expect_windows "$shown" "the save dialog answered"
[ -s "$work/by-keys.wld" ] || fail "F10 Down Return: no world written"

keys alt
shot 4-alt
expect_popups 0 "Alt (the bar highlighted, no menu open)"
keys Down Down Return
expect_windows $((shown + 1)) "Alt Down Down Return (the open dialog)"
shot 5-open-dialog
keys Escape
expect_windows "$shown" "the open dialog cancelled"

keys alt Right
shot 6-alt-right
keys Down
expect_popups 1 "Alt Right Down (Options open)"
shot 7-options
keys Escape Escape
expect_popups 0 "Escape, Escape"
keys Down
expect_popups 0 "Down after Escape left the bar"

keys alt+f
keys Down
shot 8-alt-f-down
expect_popups 0 "Alt+F, Down"

keys F10 Escape
keys Down
expect_popups 0 "F10, Escape, Down"
shot 9-end

# ---- a small world by the keys alone
# (Without a window manager too, every window and box gives the keyboard back
# to the window that had it when it closes.)
# The focus is where the window's activation put it: on the page tabs, the
# first control of the window to take it (under a window manager), or on no
# control, where Tab goes to the page tabs first. The arrows on the tabs open
# the pages, whose number the caption shows.
for k in 1 2; do
  keys Right Right
  [ "$(caption)" = 2 ] && break
  keys Tab
done
expect_caption 2 "Right, Right on the page tabs (the objects page)"
keys Left Left
expect_caption 0 "Left, Left on the page tabs (the terrain page)"
shot 10-terrain-page

# The terrain page: Tab goes from the tabs to the tile palette, then round
# the page's controls: the frames set, kind, hardness, frames, ADD.
keys Tab Right Down Left
shot 11-tile-picked
keys Tab shift+F10
expect_popups 1 "Shift+F10 on the frames set"
expect_menu_at 26 86 "Shift+F10 on the frames set"
shot 12-frames-set-menu
keys Down Return
expect_popups 0 "set frame chosen"
keys Tab Down
shot 13-terrain-kind
keys Tab Tab Tab space
shot 14-terrain-added

# The map page: a map of 12 x 10 cells named "keys", selected once made.
keys Tab Tab Tab Tab Right
expect_caption 1 "the map page by the page tabs"
keys Tab
xdotool type --delay 20 12
keys Tab
xdotool type --delay 20 10
keys Tab
xdotool type --delay 20 keys
keys Tab space
shot 15-map-added

# The objects page: a tile for the object picked in the palette, put into the
# first slot of the main frames set by the arrows, a name, ADD.
keys Tab Tab Tab Tab Tab Right
expect_caption 2 "the objects page by the page tabs"
keys Tab Right Right Down Down Down Down Down Down Down Down Down
keys Tab Right Left
keys Tab Tab
xdotool type --delay 20 rock
shot 16-object-template
for k in $(seq 1 21); do xdotool key Tab; sleep 0.1; done
sleep 0.5
keys space
shot 17-object-added

# The map page again: the arrows go to the cell left of the object's, the
# objects palette opens by its tabs, and one arrow places the object.
keys Tab Tab Tab Tab Tab Left
expect_caption 1 "the map page again by the page tabs"
keys shift+Tab shift+Tab shift+Tab
keys Right Right Down Down Down
expect_caption "map:keys X:3 Y:4" "the arrows on the map grid"
keys Tab Right
shot 18-objects-palette
keys shift+Tab Right
expect_caption "map:keys X:4 Y:4" "the arrow that places the object"
shot 19-object-placed

# Its menu by the context menu key, at the object's cell; "properties".
read -r cx cy < <(cell 3 3)
keys Menu
expect_popups 1 "the context menu key on the object's cell"
expect_menu_at "$cx" "$cy" "the context menu key on the object's cell"
shot 20-object-menu
keys Down Down Return
expect_windows $((shown + 1)) "properties (the object dialog)"
dialog="$(stacking | awk '{print $NF}')"
[ "$(name_of "$dialog")" = 0 ] || fail "the object dialog reads '$(name_of "$dialog")', not 0"
shot 21-object-dialog
if [ "$wm" = openbox ]; then keys alt+F4; else python3 "$work/x.py" "$dialog"; sleep 0.6; fi
expect_windows "$shown" "the object dialog closed"
shot 22-dialog-closed
# The keyboard is back on the map grid, on the object's cell: the context
# menu key opens the object's menu there again (also without a window
# manager, where the program itself gives its window the focus back).
keys Menu
expect_popups 1 "the context menu key once the object dialog closed"
expect_menu_at "$cx" "$cy" "the context menu key once the object dialog closed"
keys Escape
expect_popups 0 "Escape on the object's menu"

# Save, Open, and a second Save that must write the same bytes.
keys F10 Down Return
expect_windows $((shown + 1)) "File > Save (the save dialog)"
xdotool type --delay 20 "$work/job.wld"
keys Return
expect_windows "$shown" "the save dialog answered"
keys F10 Down Down Return
expect_windows $((shown + 1)) "File > Open (the open dialog)"
xdotool type --delay 20 "$work/job.wld"
keys Return
expect_windows "$shown" "the open dialog answered"
shot 23-opened
keys F10 Down Return
expect_windows $((shown + 1)) "File > Save again"
xdotool type --delay 20 "$work/job-again.wld"
keys Return
expect_windows "$shown" "the second save dialog answered"
if [ ! -s "$work/job.wld" ]; then
  fail "no world written by the job"
else
  cmp -s "$work/job.wld" "$work/job-again.wld" || fail "the world opened again saves other bytes"
  # The world file is 32-bit integers, a text its length and one integer a
  # character: one terrain of tile 3, the map "keys", and "rock" twice (the
  # template and the object placed from it).
  python3 - "$work/job.wld" <<'PY' || fail "the saved world is not the one made"
import struct, sys
data = open(sys.argv[1], "rb").read()
ints = list(struct.unpack("<%di" % (len(data) // 4), data))
def count(text):
    seq = [len(text)] + [ord(c) for c in text]
    return sum(ints[i:i + len(seq)] == seq for i in range(len(ints)))
problems = []
if ints[:1] != [1]: problems.append("terrains: %s, not 1" % ints[:1])
if count("keys") != 1: problems.append("the map name %d times" % count("keys"))
if count("rock") != 2: problems.append("the object's name %d times, not 2" % count("rock"))
for p in problems: print("  " + p)
sys.exit(1 if problems else 0)
PY
fi

if [ "$failures" -eq 0 ]; then echo "keyboard-check: the menus and a whole job answer the keyboard"; else echo "keyboard-check: $failures failures"; fi
[ "$failures" -eq 0 ]

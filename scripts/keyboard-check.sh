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
# a new window of the window manager. Screenshots of each step go to OUT_DIR.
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

if [ "$failures" -eq 0 ]; then echo "keyboard-check: the menus answer the keyboard"; else echo "keyboard-check: $failures failures"; fi
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Checks under a window manager that the file dialogs keep file names as the
# designer types them: on an Xvfb display with openbox it starts the editor in
# a project folder named "проект" on the sample tiles, opens the sample world
# through File > Open, and saves it through File > Save, typed by keyboard, as
# map_é.wld, map_ü.wld, мир.wld and, in the folder мир, деревня.wld. Each file
# must then be in the folder under exactly that name (ls), with the bytes of
# the first save; File > Open must open each by its name with no error box.
# Pictures of the save and open dialogs, the open one listing the names, go
# to OUT_DIR. Not part of make test: it needs Xvfb, openbox, xdotool, xprop,
# xwininfo, python3 and ImageMagick's import.
# Usage: scripts/file-names-check.sh [BUILD_DIR [OUT_DIR [DISPLAY_NUMBER [openbox|none]]]]
#        (default build/run, build/file-names-check, 95, openbox)
set -uo pipefail
export LC_ALL=C.UTF-8  # the names are counted and typed by character
tools=(Xvfb openbox xdotool xprop xwininfo python3 /usr/bin/import)
script=file-names-check
default_display=95
project="проект"
# shellcheck source=editor-session.sh
. "$(dirname "$0")/editor-session.sh"
session_arguments "$@"

# File menu item $1 (1 Save, 2 Open), the name typed over the one offered,
# Return; a picture of the dialog as typed goes to $3. Then only the main
# window may be left: a dialog still open or an error box is a failure.
file_dialog() {  # item name picture
  name_in_file_dialog "$1" "$2" || return
  sleep 0.5
  [ -n "$3" ] && shot "$3"
  xdotool key Return
  sleep 1.2
  local left
  left="$(others)"
  if [ -n "$left" ]; then
    fail "after $2 these are still open: $left (picture: failure-$failures.png)"
    shot "failure-$failures"
    xdotool key Escape Escape
    sleep 0.5
  fi
}

session_start
mkdir -p "$home/мир"
open_sample_world
[ -z "$(others)" ] || fail "the sample world did not open: $(others)"

names=(map_é.wld map_ü.wld мир.wld мир/деревня.wld)
for n in "${names[@]}"; do
  file_dialog 1 "$n" "$([ "$n" = map_é.wld ] && echo save-dialog)"
done

# The folder as the file system holds it: exactly the names typed.
listing="$(cd "$home" && LC_ALL=C ls -1 | tr '\n' ' ')"
echo "ls $project: $listing"
echo "ls $project/мир: $(cd "$home/мир" && LC_ALL=C ls -1 | tr '\n' ' ')"
[ "$listing" = "map_é.wld map_ü.wld tiles village.wld мир мир.wld " ] || fail "the folder holds: $listing"
for n in "${names[@]}"; do
  if [ ! -f "$home/$n" ]; then fail "$n was not written"; continue; fi
  cmp -s "$home/$n" "$home/map_é.wld" || fail "$n differs from map_é.wld"
  echo "saved: $n ($(stat -c %s "$home/$n") bytes)"
done

# The open dialog lists the names (a picture); each opens by its name.
click_at "$main" 20 8
xdotool key Down Down Return
wait_dialog >/dev/null || fail "the open dialog did not come up"
sleep 1.5
shot open-dialog
xdotool key Escape
sleep 0.5
for n in "${names[@]}"; do
  before=$failures
  file_dialog 2 "$n" ""
  [ "$failures" -eq "$before" ] && echo "opened: $n"
done

[ "$failures" -eq 0 ] && echo "file-names-check: every name kept" || exit 1

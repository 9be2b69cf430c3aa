#!/usr/bin/env bash
# Checks through the real File menu, under Xvfb with openbox, what Open and
# Save do with names that are not plain files: File > Open of a named pipe and
# File > Save onto one each come back at once with an error box naming the
# pipe (nobody ever reads or writes it), and the pipe stays a pipe; File > Save
# over a world file with a second name (ln one.wld two.wld) writes that file,
# so both names show the saved world. Pictures of the two error boxes go to
# OUT_DIR. Not part of make test: it needs Xvfb, openbox, xdotool, xprop,
# xwininfo, python3 and ImageMagick's import.
# Usage: scripts/pipe-and-link-check.sh [BUILD_DIR [OUT_DIR [DISPLAY_NUMBER [openbox|none]]]]
#        (default build/run, build/pipe-and-link-check, 65, openbox)
set -uo pipefail
tools=(Xvfb openbox xdotool xprop xwininfo python3 /usr/bin/import)
script=pipe-and-link-check
default_display=65
# shellcheck source=editor-session.sh
. "$(dirname "$0")/editor-session.sh"
session_arguments "$@"

# File menu item $1 (1 Save, 2 Open) with the name $2 typed over the one
# offered, then Return; with $3 set, the save dialog's question whether to
# replace the file is answered Yes.
file_dialog() {  # item name [replace]
  name_in_file_dialog "$1" "$2" || return
  sleep 0.3
  xdotool key Return
  sleep 1
  if [ -n "${3:-}" ]; then
    xdotool key alt+y
    sleep 1
  fi
}

# The error box that should be open now: its picture goes to $1, its title
# must be the program's; Return closes it and leaves the main window alone.
error_box() {  # picture
  local box
  box="$(wait_dialog)" || { fail "no error box for $1"; return; }
  sleep 0.5
  shot "$1"
  echo "$1: a window titled \"$(name_of "$box")\" came up"
  xdotool key Return
  sleep 0.8
  [ -z "$(others)" ] || { fail "after $1 these are still open: $(others)"; shot "failure-$failures"; }
}

session_start
open_sample_world
[ -z "$(others)" ] || fail "the sample world did not open: $(others)"

# A named pipe that nobody writes or reads.
mkfifo "$home/pipe.wld"
started=$SECONDS
file_dialog 2 "pipe.wld"
error_box open-pipe
file_dialog 1 "pipe.wld" replace
error_box save-pipe
[ $((SECONDS - started)) -lt 20 ] || fail "open and save of the pipe took $((SECONDS - started)) s"
[ -p "$home/pipe.wld" ] || fail "pipe.wld is no longer a named pipe"

# A world file with a second name: a save over one name shows under the other.
file_dialog 1 "saved.wld"
[ -f "$home/saved.wld" ] || fail "saved.wld was not written"
python3 -c 'import struct,sys; open(sys.argv[1],"wb").write(struct.pack("<20i", *([0]*14 + [-1] + [0]*5)))' "$home/one.wld"
ln "$home/one.wld" "$home/two.wld"
inode="$(stat -c %i "$home/one.wld")"
file_dialog 1 "one.wld" replace
[ -z "$(others)" ] || { fail "the save over one.wld left open: $(others)"; shot "failure-$failures"; }
for n in one.wld two.wld; do
  cmp -s "$home/$n" "$home/saved.wld" && echo "$n shows the saved world" || fail "$n differs from saved.wld"
  [ "$(stat -c %i "$home/$n")" = "$inode" ] || fail "$n is no longer the same file"
done
[ "$(stat -c %h "$home/one.wld")" = 2 ] || fail "one.wld no longer has two names"

[ "$failures" -eq 0 ] && echo "pipe-and-link-check: all as expected" || exit 1

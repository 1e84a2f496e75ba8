#!/usr/bin/env bash
# The tile through the changes a user makes to it: "Immer im Vordergrund"
# switched off and on again, hidden and shown from the tray. In every state
# the face must follow the totals on screen and the tile must stay out of the
# taskbar.
source "$(dirname "$0")/lib.sh"
start_desktop
make_sandbox "$1"

write_config window=400,300 on_top=1 clicks=5

meter_id() { xdotool search --onlyvisible --name '^Pendolux$' 2> /dev/null | head -n1; }

# The tile's pixels on screen as text, one "x,y: colour" line each.
face_pixels() {
  import -window root -crop 100x100+400+300 +repage "$SANDBOX/face.png" 2> /dev/null
  convert "$SANDBOX/face.png" txt:- | tail -n +2
}

# The rows of the clicks value, where a new count shows.
clicks_rows() { face_pixels | awk -F'[,:]' '$2 >= 46 && $2 < 62' | md5sum; }

# The face is drawn (not one colour) and follows a click counted elsewhere.
check_face_follows() { # STATE
  local before after colours
  colours=$(face_pixels | awk '{print $3}' | sort -u | wc -l)
  [ "$colours" -gt 20 ] || fail "$1: the tile shows no face ($colours colours)"
  before=$(clicks_rows)
  xdotool mousemove 900 900 click 1
  for _ in $(seq 30); do
    sleep 0.1
    after=$(clicks_rows)
    [ "$after" != "$before" ] && break
  done
  [ "$after" != "$before" ] || fail "$1: the face did not show the new click count"
  cp "$SANDBOX/face.png" "/tmp/pendolux-e2e-meter-$(tr ' ' '_' <<< "$1").png"
}

check_tool_window() { # STATE
  local id state
  id=$(meter_id) || true
  [ -n "$id" ] || fail "$1: no meter window"
  state=$(xprop -id "$id" _NET_WM_STATE)
  grep -q _NET_WM_STATE_SKIP_TASKBAR <<< "$state" || fail "$1: the tile is in the taskbar ($state)"
  # icewm lists taskbar windows in its client list; a tool window may be there
  # too, but must carry the skip flag, checked above.
}

wait_for_meter() {
  for _ in $(seq 50); do
    [ -n "$(meter_id)" ] && return 0
    sleep 0.1
  done
  fail "$1: the meter did not show"
}

start_gadget
wait_for_meter "start"
sleep 1
check_tool_window "start"
check_face_follows "start"

# "Immer im Vordergrund" off, applied; then on again.
toggle_topmost() {
  local pos dialog
  pos=$(tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  sleep 0.7
  xdotool key Down Return  # "Einstellungen"
  dialog=$(wait_for_window '^Einstellungen$' 10) || fail "no settings dialog"
  give_keyboard "$dialog" || fail "the settings dialog does not take the keyboard"
  xdotool mousemove --window "$dialog" 105 15 click 1
  sleep 0.2
  xdotool mousemove --window "$dialog" 150 218 click 1
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name '^Einstellungen$' 2> /dev/null || true)" ] && break
    sleep 0.1
  done
  for _ in $(seq 50); do
    [ "$(config_int 338 1)" = "$1" ] && break
    sleep 0.1
  done
  [ "$(config_int 338 1)" = "$1" ] || fail "always_on_top not saved as $1"
  wait_for_meter "topmost $1"
  sleep 0.5
}

toggle_topmost 0
check_tool_window "not topmost"
check_face_follows "not topmost"
toggle_topmost 1
check_tool_window "topmost again"
check_face_follows "topmost again"

# Hidden and shown again by double-clicks on the tray icon.
pos=$(tray_icon_position) || fail "no tray icon"
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
for _ in $(seq 30); do [ -z "$(meter_id)" ] && break; sleep 0.1; done
[ -z "$(meter_id)" ] || fail "double-click did not hide the meter"
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
wait_for_meter "shown again"
sleep 0.5
check_tool_window "shown again"
check_face_follows "shown again"

quit_gadget || fail "Beenden ended with exit code $?"
echo "PASS"

#!/usr/bin/env bash
# Under Wine: "Zählung anhalten" from the tray menu; keys typed into the tile
# count nothing, the face is dimmed with a pause mark and the item checked;
# after "Beenden" the next start is paused at once; chosen again, keys count.
#   e2e_pause_test.sh PENDOLUX_EXE WINE_PREFIX
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_desktop.sh"
start_desktop
start_wine "$2"
SANDBOX=$(mktemp -d /tmp/pendolux-e2e-win-XXXXXX)
cp "$1" "$SANDBOX/pendolux.exe"
write_config window=590,462 on_top=1 keystrokes=100 clicks=10

totals() { echo "$(config_int 302 4) $(config_int 306 4)"; }
wait_for_save() { sleep 5.5; }  # the save timer's period and a little

menu_shot() { # FILE: opens the tray menu, keeps a picture of it, closes it
  local menu
  menu=$(open_tray_menu)
  menu_picture "$menu" "$1"
  # A click beside it closes the menu (Wine's menus take no Escape from xdotool).
  xdotool mousemove 100 100 click 1
  for _ in $(seq 30); do
    xwininfo -id "$menu" 2> /dev/null | grep -q IsViewable || break
    sleep 0.1
  done
}

face_is() { # paused|counting FILE: the tile's face on the screen, kept in FILE
  local result=1
  for _ in $(seq 20); do
    import -window root -crop 100x100+590+462 "$2"
    python3 - "$1" "$2" << 'PY' && result=0 && break
import subprocess, sys
raw = subprocess.run(['convert', sys.argv[2], '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
px = lambda x, y: raw[(y * 100 + x) * 3:(y * 100 + x) * 3 + 3]
# The value colour (0, 140, 200) as blue over red; the grey captions and skin have none.
ink = max(px(x, y)[2] - px(x, y)[0] for y in list(range(18, 34)) + list(range(46, 62)) + list(range(74, 92))
          for x in range(100))
mark = all(px(x, 10)[2] - px(x, 10)[0] > 150 for x in (80, 85))
paused = sys.argv[1] == 'paused'
sys.exit(0 if ink > 20 and (ink < 120) == paused and mark == paused else 1)
PY
    sleep 0.2
  done
  [ "$result" = 0 ] || fail "the face does not look $1 (see $2)"
}

type_into_tile() { # TEXT: keys reach the program only through its own windows under Wine
  focus_window "$meter" || fail "the tile does not take the keyboard"
  xdotool type --delay 100 "$1"
}

start_wine_gadget
meter=$(wait_for_wine_window '^Pendolux$' 20) || fail "no tile"
face_is counting "$SANDBOX/face-counting.png"
menu_shot "$SANDBOX/menu-counting.png"

click_menu_item 6
for _ in $(seq 30); do [ "$(cat "$SANDBOX/pause.dat" 2> /dev/null)" = paused ] && break; sleep 0.1; done
[ "$(cat "$SANDBOX/pause.dat" 2> /dev/null)" = paused ] || fail "no pause.dat saying paused"
face_is paused "$SANDBOX/face-paused.png"
wait_for_save
before=$(totals)
type_into_tile 'abcde'
wait_for_save
[ "$(totals)" = "$before" ] || fail "counted while paused: $before -> $(totals)"

# "Beenden" (the last item) and a new start: paused from the first moment.
click_menu_item 7
for _ in $(seq 100); do
  kill -0 "$GADGET_PID" 2> /dev/null || break
  sleep 0.1
done
kill -0 "$GADGET_PID" 2> /dev/null && fail "still running after Beenden"
wait "$GADGET_PID" || fail "Beenden ended with exit code $?"
[ "$(totals)" = "$before" ] || fail "counted while paused up to Beenden: $before -> $(totals)"
start_wine_gadget
meter=$(wait_for_wine_window '^Pendolux$' 20) || fail "no tile after the restart"
face_is paused "$SANDBOX/face-restarted.png"
cp "$SANDBOX/face-restarted.png" /tmp/pendolux-e2e-win-face-paused.png
menu_shot "$SANDBOX/menu-paused.png"
python3 "$(dirname "$0")/../support/menu_item_checked.py" "$SANDBOX/menu-counting.png" "$SANDBOX/menu-paused.png" 20 ||
  fail "the menu item is not checked after the restart"
type_into_tile 'fghij'
wait_for_save
[ "$(totals)" = "$before" ] || fail "counted while paused after the restart: $before -> $(totals)"

# Chosen again, the pause ends and keys count.
click_menu_item 6
for _ in $(seq 30); do [ "$(cat "$SANDBOX/pause.dat")" = counting ] && break; sleep 0.1; done
[ "$(cat "$SANDBOX/pause.dat")" = counting ] || fail "pause.dat after the pause ended: '$(cat "$SANDBOX/pause.dat")'"
face_is counting "$SANDBOX/face-again.png"
focus_window "$meter" || fail "the tile does not take the keyboard"
wait_for_save
read -r keys _ <<< "$(totals)"
xdotool type --delay 100 'abc'
wait_for_save
read -r keys_now _ <<< "$(totals)"
[ "$keys_now" = $((keys + 3)) ] || fail "keystrokes $keys -> $keys_now after the pause, not +3"
echo "PASS"

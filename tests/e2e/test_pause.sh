#!/usr/bin/env bash
# "Zählung anhalten" as a user meets it: chosen from the tray menu, keys,
# clicks and pointer travel count nothing and the log gets no record, the face
# is dimmed with a pause mark, the tool tip says so; after "Beenden" and a new
# start the pause still holds (pause.dat, the item checked); chosen again,
# counting and logging go on.
source "$(dirname "$0")/lib.sh"
start_desktop
make_sandbox "$1"
write_config logging=1 keystrokes=100 clicks=10 distance=500

wait_for_save() { sleep 5.5; }  # the save timer's period and a little

choose_pause_item() { # the sixth item of the menu, right above "Beenden"
  local pos
  pos=$(tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  sleep 0.7
  xdotool key Down Down Down Down Down Down Return
  sleep 0.7
}

menu_shot() { # FILE: opens the tray menu, keeps a picture of it, closes it
  local pos menu
  pos=$(tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  for _ in $(seq 30); do
    menu=$(xdotool search --onlyvisible --class pendolux 2> /dev/null | while read -r w; do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$HEIGHT" -gt 100 ] && [ "$WIDTH" != 100 ] && echo "$w"
    done | head -n1 || true)
    [ -n "$menu" ] && break
    sleep 0.1
  done
  [ -n "$menu" ] || fail "no tray menu"
  menu_picture "$menu" "$1"
  xdotool key Escape
  sleep 0.3
}

tip_width() { # the width of the tray icon's tool tip, shown by resting the pointer on the icon
  local pos x y width
  pos=$(tray_icon_position) || fail "no tray icon"
  x=${pos% *}
  y=${pos#* }
  xdotool mousemove 640 300
  sleep 0.3
  xdotool mousemove $((x - 4)) "$y"
  sleep 0.2
  xdotool mousemove "$x" "$y"
  for _ in $(seq 60); do
    width=$(xdotool search --onlyvisible --class pendolux 2> /dev/null | while read -r w; do
      eval "$(xdotool getwindowgeometry --shell "$w")"
      [ "$HEIGHT" -lt 40 ] && [ "$WIDTH" -gt 30 ] && echo "$WIDTH"
    done | head -n1 || true)
    [ -n "$width" ] && break
    sleep 0.1
  done
  xdotool mousemove 640 300
  [ -n "$width" ] || fail "no tool tip on the tray icon"
  echo "$width"
}

face_is() { # paused|counting FILE: the tile's face on the screen, kept in FILE
  import -window root -crop 100x100+590+462 "$2"
  python3 - "$1" "$2" << 'PY' || fail "the face does not look $1 (see $2)"
import subprocess, sys
raw = subprocess.run(['convert', sys.argv[2], '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
px = lambda x, y: raw[(y * 100 + x) * 3:(y * 100 + x) * 3 + 3]
# The value colour (0, 140, 200) as blue over red; the grey captions and skin have none.
ink = max(px(x, y)[2] - px(x, y)[0] for y in list(range(18, 34)) + list(range(46, 62)) + list(range(74, 92))
          for x in range(100))
mark = all(px(x, 10)[2] - px(x, 10)[0] > 150 for x in (80, 85))
print(f'value ink {ink}, pause mark {mark}')
paused = sys.argv[1] == 'paused'
assert (ink < 120) == paused and mark == paused
PY
}

# Counting as usual at first; the item is not checked and the tip is the plain one.
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window"
sleep 1
face_is counting "$SANDBOX/face-counting.png"
menu_shot "$SANDBOX/menu-counting.png"
plain_tip=$(tip_width)

choose_pause_item
[ "$(cat "$SANDBOX/pause.dat")" = paused ] || fail "pause.dat after the pause: '$(cat "$SANDBOX/pause.dat")'"
face_is paused "$SANDBOX/face-paused.png"
paused_tip=$(tip_width)
[ "$paused_tip" -gt $((plain_tip + 60)) ] || fail "the tool tip did not grow while paused ($plain_tip -> $paused_tip)"

# Keys, clicks and travel while paused: config.dat keeps its totals and its size.
wait_for_save
before=$(totals)
xdotool type --delay 60 'nichts zaehlt'
xdotool mousemove 300 200 click 1 click 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((300 + step * 100)) $((200 + step * 20)); sleep 0.05; done
wait_for_save
[ "$(totals)" = "$before" ] || fail "counted while paused: $before -> $(totals)"
[ "$(stat -c %s "$SANDBOX/config.dat")" = 341 ] || fail "config.dat is $(stat -c %s "$SANDBOX/config.dat") bytes"

# "Beenden" while paused saves nothing new; the next start is paused from the first moment.
quit_gadget || fail "Beenden ended with exit code $?"
[ "$(totals)" = "$before" ] || fail "counted while paused up to Beenden: $before -> $(totals)"
log_before=$(stat -c %s "$SANDBOX/log.dat" 2> /dev/null || echo none)
start_gadget
started=$(date +%s)
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window after the restart"
sleep 1
face_is paused "$SANDBOX/face-restarted.png"
cp "$SANDBOX/face-restarted.png" /tmp/pendolux-e2e-face-paused.png
[ "$(tip_width)" = "$paused_tip" ] || fail "the tool tip after the restart is not the paused one"
menu_shot "$SANDBOX/menu-paused.png"
python3 "$(dirname "$0")/../support/menu_item_checked.py" "$SANDBOX/menu-counting.png" "$SANDBOX/menu-paused.png" 30 ||
  fail "the menu item is not checked after the restart"

xdotool type --delay 60 'immer noch nichts'
xdotool mousemove 200 200 click 1
xdotool mousemove 900 800
# The first minute of a paused start leaves no record.
while [ $(($(date +%s) - started)) -lt 66 ]; do sleep 1; done
[ "$(stat -c %s "$SANDBOX/log.dat" 2> /dev/null || echo none)" = "$log_before" ] ||
  fail "log.dat changed during a paused minute ($log_before -> $(stat -c %s "$SANDBOX/log.dat" 2> /dev/null))"
[ "$(totals)" = "$before" ] || fail "counted while paused after the restart: $before -> $(totals)"

# Chosen again, the pause ends: the face and the tip are back, and counting goes on.
choose_pause_item
[ "$(cat "$SANDBOX/pause.dat")" = counting ] || fail "pause.dat after the pause ended: '$(cat "$SANDBOX/pause.dat")'"
face_is counting "$SANDBOX/face-again.png"
[ "$(tip_width)" = "$plain_tip" ] || fail "the tool tip still says paused"
wait_for_save
read -r keys clicks distance <<< "$(totals)"
xdotool type --delay 60 'abc'
xdotool mousemove 300 200 click 1
xdotool mousemove 900 300
wait_for_save
read -r keys_now clicks_now distance_now <<< "$(totals)"
[ "$keys_now" = $((keys + 3)) ] || fail "keystrokes $keys -> $keys_now after the pause, not +3"
[ "$clicks_now" = $((clicks + 1)) ] || fail "clicks $clicks -> $clicks_now after the pause, not +1"
[ "$distance_now" -gt "$distance" ] || fail "no pointer travel counted after the pause"

# The next minute's record holds what was typed after the pause, and nothing from before.
while [ $(($(date +%s) - started)) -lt 126 ]; do sleep 1; done
python3 - "$SANDBOX/log.dat" "$log_before" << 'PY' || fail "log.dat after the pause ended is wrong"
import sys
from log_record import read_record
data = open(sys.argv[1], 'rb').read()
start = 0 if sys.argv[2] == 'none' else int(sys.argv[2])
record = data[start:]
assert len(record) >= 8, 'no record after the pause ended'
_, _, pairs, end = read_record(record)
assert end == len(record), ('one record only', len(record))
assert pairs.get(65) == 1 and pairs.get(66) == 1 and pairs.get(67) == 1, pairs
assert 73 not in pairs and 78 not in pairs, ('letters typed while paused were logged', pairs)
PY
quit_gadget || fail "Beenden ended with exit code $?"
echo "PASS"

#!/usr/bin/env bash
# The face after a stream of new totals, redrawn a row at a time and sent to
# the window in pieces, shows on screen exactly what a face drawn whole at
# start-up shows for the same totals.
source "$(dirname "$0")/lib.sh"
start_desktop
make_sandbox "$1"

start_with() { # KEYSTROKES CLICKS DISTANCE
  write_config window=400,300 on_top=1 keystrokes="$1" clicks="$2" distance="$3"
  start_gadget
  wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window"
  sleep 1
}

shot() { import -window root -crop 100x100+400+300 +repage "$SANDBOX/$1.png" 2> /dev/null; }

# The pointer stays where it is from here on; only keys and clicks count.
xdotool mousemove 900 900
start_with 995 5 51229
# Keystrokes across a new digit, clicks in between, a row or two at a time.
for _ in $(seq 6); do
  xdotool key --delay 30 Shift_L Shift_L Shift_L
  xdotool click 1
  sleep 0.1
done
for _ in $(seq 60); do
  [ "$(totals)" = "1013 11 51229" ] && break
  sleep 0.1
done
[ "$(totals)" = "1013 11 51229" ] || fail "saved totals are '$(totals)', expected '1013 11 51229'"
shot streamed
kill "$GADGET_PID"
wait "$GADGET_PID" 2> /dev/null || true

start_with 1013 11 51229
shot whole
cp "$SANDBOX/streamed.png" /tmp/pendolux-e2e-face-streamed.png
cp "$SANDBOX/whole.png" /tmp/pendolux-e2e-face-whole.png
differing=$(compare -metric AE "$SANDBOX/streamed.png" "$SANDBOX/whole.png" null: 2>&1 || true)
[ "$differing" = "0" ] || fail "the streamed face differs from the whole one in $differing pixels"
echo "PASS"

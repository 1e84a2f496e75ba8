#!/usr/bin/env bash
# Two monitors of different sizes, on Xorg's dummy driver (Xvfb offers one
# RandR monitor only): a 1920 x 1080 primary of 527 x 296 mm and, right of it,
# a 1280 x 1024 monitor of 600 x 480 mm (0.047 cm per pixel). Pointer travel
# on the second monitor counts in its own centimetres; when it is switched
# off, the tile that was on it comes back onto the primary.
# Usage: test_two_monitors.sh PATH/TO/pendolux
set -euo pipefail
source "$(dirname "$0")/lib.sh"
binary=$1

if ! command -v Xorg > /dev/null || [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]; then
  echo "SKIP: Xorg with the dummy driver is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

start_dummy_desktop() {
  local fd_file log
  fd_file=$(mktemp)
  log=$(mktemp /tmp/pendolux-e2e-xorg-XXXXXX.log)
  Xorg -noreset -nolisten tcp -displayfd 3 -config "$(dirname "$0")/data/xorg-dummy.conf" -logfile "$log" \
    3> "$fd_file" > /dev/null 2>&1 &
  E2E_PIDS+=($!)
  for _ in $(seq 200); do [ -s "$fd_file" ] && break; sleep 0.05; done
  [ -s "$fd_file" ] || fail "Xorg with the dummy driver did not start (see $log)"
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  xrandr --output DUMMY0 --set WIDTH_MM 527 --set HEIGHT_MM 296
  xrandr --addmode DUMMY1 1280x1024
  xrandr --output DUMMY1 --mode 1280x1024 --pos 1920x0
  xrandr --output DUMMY1 --set WIDTH_MM 600 --set HEIGHT_MM 480
  xrandr --listmonitors | grep -q "1280/600x1024/480+1920+0" || fail "second monitor not set up: $(xrandr --listmonitors)"
  start_window_manager
}

meter_place() {
  local id
  id=$(xdotool search --onlyvisible --name '^Pendolux$' 2> /dev/null | head -n1 || true)
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$X,$Y"
}

start_dummy_desktop
make_sandbox "$binary"
# Calibrated for the primary: 527 mm over 1920 pixels. The tile sits on the second monitor.
write_config cm_per_px=0.027447916666,0.027407407407 diagonal=23.8 aspect=16:9 window=2500,300
xdotool mousemove 2000 500
sleep 0.3
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window"
sleep 1
[ "$(meter_place)" = "2500,300" ] || fail "a tile on the second monitor was moved to $(meter_place)"

# 1000 pixels to the right on the second monitor, in steps of 50: at its own
# 0.046875 cm per pixel 47 cm (the primary's factor would give 27).
for x in $(seq 2050 50 3000); do
  xdotool mousemove "$x" 500
  sleep 0.03
done
sleep 6  # the next 5 s save
distance=$(config_int 310 4)
[ "$distance" = "47" ] || fail "distance on the second monitor: $distance cm, expected 47"

# The second monitor switched off: the tile comes back to the primary's right edge.
xrandr --output DUMMY1 --off
for _ in $(seq 50); do [ "$(meter_place || true)" = "1820,300" ] && break; sleep 0.1; done
import -window root /tmp/pendolux-e2e-two-monitors.png 2> /dev/null || true
[ "$(meter_place || true)" = "1820,300" ] || fail "after unplugging the tile is at '$(meter_place || true)', expected 1820,300"
[ "$(config_int 294 4),$(config_int 298 4)" = "1820,300" ] || fail "new place not saved"

quit_gadget || fail "exit code $? after Beenden"
echo "PASS"

#!/usr/bin/env bash
# The monitor's own size: on a first start the settings dialog comes
# pre-filled from the size the X server states (Xvfb states the one its -dpi
# gives), and stays empty when that size cannot be right; a tile saved on no
# monitor comes back onto the screen. Usage: test_monitors.sh PATH/TO/pendolux
set -euo pipefail
source "$(dirname "$0")/lib.sh"
binary=$1

# A first start on a server stating SIZE; "Anwenden" pressed without typing.
# Prints the record's diagonal, unit and aspect afterwards.
first_start_applied() {
  make_sandbox "$binary"
  start_gadget
  answer_first_start
  local dialog
  dialog=$(wait_for_window '^Einstellungen$' 10) || fail "no settings dialog after the message"
  sleep 0.5
  import -window root "/tmp/pendolux-e2e-monitors-$1.png" 2> /dev/null || true
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  # "Anwenden": x 100..200, y 208..228 of the 300 x 230 dialog.
  xdotool mousemove $((X + 150)) $((Y + 218)) click 1
  sleep 1
  printf '%s %s %s:%s\n' "$(config_double 267)" "$(config_int 275 1)" "$(config_int 276 1)" "$(config_int 277 1)"
  quit_gadget || fail "exit code $? after Beenden"
  rm -rf "$SANDBOX"
}

# 96 dpi: 1280 x 1024 pixels are 339 x 271 mm, a 17.1-inch 5:4 monitor (4:3 is the nearest offered).
start_desktop -dpi 96
applied=$(first_start_applied dpi96)
[ "$applied" = "17.1 1 4:3" ] || fail "96 dpi: applied '$applied', expected the monitor's 17.1 inches and 4:3"

# The tile saved far off every monitor (as random bytes in config.dat put it)
# appears on the screen, fully, at the nearest place, and that place is saved.
make_sandbox "$binary"
write_config window=1427788397,1994899806
start_gadget
meter=$(wait_for_window '^Pendolux$' 10) || fail "no meter window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$X,$Y" = "1180,924" ] || fail "meter at $X,$Y, expected 1180,924 (the bottom right corner)"
[ "$(config_int 294 4),$(config_int 298 4)" = "1180,924" ] || fail "place not saved: $(config_int 294 4),$(config_int 298 4)"
import -window root /tmp/pendolux-e2e-monitors-tile.png 2> /dev/null || true
quit_gadget || fail "exit code $? after Beenden"
rm -rf "$SANDBOX"

# 10 dpi: 3251 mm for 1280 pixels is no monitor: today's empty defaults.
for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2> /dev/null || true; done
E2E_PIDS=()
sleep 0.5
start_desktop -dpi 10
applied=$(first_start_applied dpi10)
[ "$applied" = "0.0 1 0:0" ] || fail "10 dpi: applied '$applied', expected nothing pre-filled"
echo "PASS"

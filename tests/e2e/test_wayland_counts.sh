#!/usr/bin/env bash
# Keystrokes and clicks on a Wayland session come from the input service: a
# stand-in service on a socket of our own, a German keymap on the X server
# (XWayland's stand-in). Missing at start: the notice names keystrokes and
# clicks once. Coming up later, and again after going away: its totals reach
# the face and config.dat without a restart, its tallies the first log record,
# mapped with the keymap (the key right of T is 'Z', the one right of left Shift 'Y').
if [ -z "${PENDOLUX_PRIVATE_BUS:-}" ]; then
  PENDOLUX_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
[ -x "${PENDOLUX_FAKE_INPUTD:-}" ] || fail "PENDOLUX_FAKE_INPUTD does not name the stand-in service"
start_desktop
make_sandbox "$1"
export WAYLAND_DISPLAY=wayland-pendolux-test XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway
export PENDOLUX_INPUTD_SOCKET="$SANDBOX/inputd.socket"
unset QT_QPA_PLATFORM
setxkbmap -print -layout de | xkbcomp -w 0 - "$DISPLAY" 2> /dev/null || fail "no German keymap on the X server"

start_service() { # KEYSTROKES CLICKS [CODE=PRESSES...]
  "$PENDOLUX_FAKE_INPUTD" "$PENDOLUX_INPUTD_SOCKET" "$@" > "$SANDBOX/service.log" 2>&1 &
  SERVICE_PID=$!
  E2E_PIDS+=("$SERVICE_PID")
  for _ in $(seq 50); do grep -q listening "$SANDBOX/service.log" && return 0; sleep 0.1; done
  fail "the stand-in service did not start: $(cat "$SANDBOX/service.log")"
}
notice_windows() { { xdotool search --onlyvisible --name '^Pendolux unter Wayland$' 2> /dev/null || true; } | wc -l; }

write_config window=1100,850 on_top=0 keystrokes=7 clicks=3 distance=100 logging=1
started=$(date +%s)
start_gadget
tile=$(wait_for_window '^Pendolux$' 10) || fail "no meter window: $(cat "$SANDBOX/stderr.log")"

# No service: told once, naming keystrokes and clicks.
notice=$(wait_for_window '^Pendolux unter Wayland$' 10) || fail "no notice without the service"
sleep 1
[ "$(notice_windows)" = 1 ] || fail "$(notice_windows) notices without the service"
told=$(iconv -f WINDOWS-1252 -t UTF-8 "$SANDBOX/notice.dat")
for part in "Tastenanschläge" "Mausklicks" "pendolux-inputd"; do
  grep -qF "$part" <<< "$told" || fail "the notice does not name '$part': $told"
done
import -window root /tmp/pendolux-e2e-wayland-counts-notice.png 2> /dev/null || true
xdotool windowactivate --sync "$notice" key Return 2> /dev/null || true
for _ in $(seq 50); do [ "$(notice_windows)" = 0 ] && break; sleep 0.1; done

# X input is no part of the totals on Wayland.
xdotool mousemove 1130 880 click 1
xdotool type --delay 40 'zy'
sleep 1
[ "$(totals)" = "7 3 100" ] || fail "X input was counted on Wayland: $(totals)"

# The service comes up: its counts arrive without a restart (a connect is tried every 5 s).
start_service 1234 56 21=3 44=2 30=1 272=4
wait_for_totals "1241 59 100" "the service's first totals" 200
grep -q "counts sent" "$SANDBOX/service.log" || fail "the gadget never connected"
sleep 0.5
import -window "$tile" "$SANDBOX/face.png"
cp "$SANDBOX/face.png" /tmp/pendolux-e2e-wayland-counts-face.png
[ "$(notice_windows)" = 0 ] || fail "a notice came again"

# The service goes away and comes back: the gadget connects again by itself.
kill "$SERVICE_PID"
wait "$SERVICE_PID" 2> /dev/null || true
sleep 2
start_service 10 2
wait_for_totals "1251 61 100" "the totals after the service came back" 200

# The first record, a minute after start-up, holds the minute's tallies by virtual-key code.
wait_for_first_log_record "$started"
python3 - "$SANDBOX/log.dat" << 'PY' || fail "the first usage record does not hold the service's tallies"
import sys
from log_record import read_record
_, _, pairs, _ = read_record(open(sys.argv[1], 'rb').read())
print("record pairs:", pairs)
# evdev 21 -> 'Z', 44 -> 'Y', 30 -> 'A', left button 272 -> 1.
sys.exit(0 if pairs == {0x01: 4, 0x41: 1, 0x59: 2, 0x5A: 3} else 1)
PY

quit_gadget || fail "the gadget did not end cleanly"
[ "$(totals)" = "1251 61 100" ] || fail "totals after Beenden: $(totals)"
[ "$(notice_windows)" = 0 ] || fail "a notice is still open"
echo "PASS wayland counts: the service's totals on the face and in config.dat, its tallies in log.dat by the German keymap, notice once, reconnects"

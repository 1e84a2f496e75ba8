#!/usr/bin/env bash
# Under Wine: a second start while the gadget runs shows its hidden tile and
# ends with 0, touching no file beside the program. Then the Info box, opened
# where the tile stands, keeps clear of it.
#   e2e_second_start_test.sh PENDOLUX_EXE WINE_PREFIX
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_desktop.sh"
start_desktop
start_wine "$2"
SANDBOX=$(mktemp -d /tmp/pendolux-e2e-win-XXXXXX)
cp "$1" "$SANDBOX/pendolux.exe"
write_config window=590,462 on_top=1

start_wine_gadget
meter=$(wait_for_wine_window '^Pendolux$' 20) || fail "no tile"
viewable() { xwininfo -id "$meter" 2> /dev/null | grep -q IsViewable; }
pos=$(wine_tray_icon_position) || fail "no tray icon"
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
for _ in $(seq 30); do viewable || break; sleep 0.1; done
viewable && fail "a double-click on the tray icon did not hide the tile"
sleep 6 # past a save tick, so that a write now would be the second start's
files() { (cd "$SANDBOX" && find . -type f ! -name '*.log' -printf '%p %s %T@\n' | sort); }
before=$(files)

code=0
(cd / && timeout 30 "$WINE" "$SANDBOX/pendolux.exe" < /dev/null > /dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "the second start ended with $code"
for _ in $(seq 30); do viewable && break; sleep 0.1; done
viewable || fail "the second start did not show the hidden tile"
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$X $Y" = "590 462" ] || fail "the tile came back at $X,$Y"
# The face is drawn there again: the value colour in the tile's rows.
shown=
for _ in $(seq 20); do
  import -window root /tmp/pendolux-e2e-win-second-start.png
  shown=$(convert /tmp/pendolux-e2e-win-second-start.png -crop 100x100+590+462 -depth 8 rgb:- | python3 -c '
import sys
raw = sys.stdin.buffer.read()
print(sum(1 for i in range(0, len(raw), 3) if abs(raw[i] - 0) < 40 and abs(raw[i + 1] - 140) < 40 and abs(raw[i + 2] - 200) < 40))')
  [ "$shown" -ge 20 ] && break
  sleep 0.2
done
[ "$shown" -ge 20 ] || fail "the shown tile has no face ($shown pixels of the value colour)"
kill -0 "$GADGET_PID" 2> /dev/null || fail "the running gadget ended"
# Within one save period: only the running gadget's own save may have written.
after=$(files)
[ "$(grep -v config.dat <<< "$before")" = "$(grep -v config.dat <<< "$after")" ] ||
  fail "files changed: $(diff <(echo "$before") <(echo "$after"))"

# The Info box, centred on the screen like the tile, opens beside it and above it.
click_menu_item 5
box=$(wait_for_wine_window '^Info$' 10) || fail "no Info box"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$box")"
import -window root /tmp/pendolux-e2e-win-info-box.png
[ $((Y)) -ge 562 ] || [ $((Y + HEIGHT)) -le 462 ] || [ $((X)) -ge 690 ] || [ $((X + WIDTH)) -le 590 ] ||
  fail "the Info box at $X,$Y ($WIDTH x $HEIGHT) overlaps the tile"
answer_box "$box" || fail "the Info box does not take Return"
echo "PASS"

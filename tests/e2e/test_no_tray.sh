#!/usr/bin/env bash
# Without a notification area (no window manager, so no tray) the tile's right
# button opens the menu. It opens beside the tile, never over it: a click on an
# item must run the item, not drag the tile and store a new place.
source "$(dirname "$0")/lib.sh"
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$fd_file" > /dev/null 2>&1 &
E2E_PIDS+=($!)
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$fd_file")"
rm -f "$fd_file"
make_sandbox "$1"
write_config window=590,462

start_gadget
meter=$(wait_for_window '^Pendolux$' 10) || fail "no meter"
sleep 1
xdotool mousemove 640 512 click 3
menu=""
for _ in $(seq 30); do
  menu=$(xdotool search --onlyvisible --class pendolux 2> /dev/null | grep -v "^$meter$" | head -n1 || true)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "no menu from the tile's right button"
eval "$(xdotool getwindowgeometry --shell "$menu")"
import -window root "$SANDBOX/menu.png"
# Tile: 590..689 x 462..561.
if [ "$X" -lt 690 ] && [ $((X + WIDTH)) -gt 590 ] && [ "$Y" -lt 562 ] && [ $((Y + HEIGHT)) -gt 462 ]; then
  fail "menu at $X,$Y (${WIDTH}x$HEIGHT) lies over the tile"
fi

# The first item, "Einstellungen", clicked where it is.
xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1
wait_for_window '^Einstellungen$' 10 > /dev/null || fail "the clicked item did not run"
eval "$(xdotool getwindowgeometry --shell "$meter")"
[ "$X $Y" = "590 462" ] || fail "the tile moved to $X,$Y"
[ "$(config_int 294 4) $(config_int 298 4)" = "590 462" ] || fail "a new place was stored"
echo "PASS"

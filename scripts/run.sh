#!/usr/bin/env bash
# Sets up and starts Pendolux. Without an X display it starts a virtual one
# (Xvfb with icewm for the tray) and leaves a screenshot of it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build" -DPENDOLUX_BUILD_TESTS=OFF

if [ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1; then
  exec "$root/build/pendolux"
fi

echo "No X display: starting Pendolux in a virtual display."
# A free display number, told by Xvfb itself; its errors stay visible.
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$fd_file" > /dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
[ -s "$fd_file" ] || { echo "Xvfb did not start (see its messages above)." >&2; exit 1; }
export DISPLAY=":$(head -n1 "$fd_file")"
rm -f "$fd_file"
icewm > /dev/null &
wm_pid=$!
sleep 1
"$root/build/pendolux" &
gadget_pid=$!
trap 'kill $gadget_pid $wm_pid $xvfb_pid 2>/dev/null || true' EXIT
# A first start asks for the monitor, then opens the settings dialog: answer
# the one and close the other, so that the screenshot shows the tile.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Pendolux$' > /dev/null 2>&1 && break
  if box=$(xdotool search --onlyvisible --name "^Monitorgr" 2> /dev/null | head -n1) && [ -n "$box" ]; then
    xdotool windowactivate --sync "$box" key Return 2> /dev/null || true
  fi
  sleep 0.2
done
for _ in $(seq 20); do
  dialog=$(xdotool search --onlyvisible --name '^Einstellungen$' 2> /dev/null | head -n1 || true)
  [ -n "$dialog" ] && { xdotool windowactivate --sync "$dialog" key alt+F4 2> /dev/null || true; break; }
  sleep 0.2
done
sleep 1
shot="$root/build/pendolux-screenshot.png"
import -window root "$shot"
echo "Pendolux runs on display $DISPLAY (pid $gadget_pid). Screenshot: $shot"
echo "Press Ctrl+C to end it."
wait $gadget_pid

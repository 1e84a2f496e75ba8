#!/usr/bin/env bash
# A second start while the gadget runs: it shows the running gadget's tile
# (hidden from the tray, or under another window) and ends with 0, touching
# no file of the folder.
source "$(dirname "$0")/lib.sh"
start_desktop
make_sandbox "$1"
export XDG_RUNTIME_DIR=$SANDBOX/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

meter_visible() { xdotool search --onlyvisible --name '^Pendolux$' 2> /dev/null | while read -r w; do
  xprop -id "$w" WM_CLASS 2> /dev/null | grep -qF '"pendolux"' && echo "$w"
done | head -n1; }

write_config window=200,200 on_top=0
start_gadget
tile=$(wait_for_window '^Pendolux$' 20) || fail "no tile"
pos=$(tray_icon_position) || fail "no tray icon"
ls "$XDG_RUNTIME_DIR"/pendolux-* > /dev/null 2>&1 || fail "no channel in \$XDG_RUNTIME_DIR"

second_start() {
  local before after code=0
  before=$(cd "$SANDBOX" && find . -path ./runtime -prune -o -type f -printf '%p %s %T@\n' | sort)
  (cd / && timeout 20 "$SANDBOX/pendolux" > /dev/null 2>&1) || code=$?
  [ "$code" = 0 ] || fail "the second start ended with $code"
  after=$(cd "$SANDBOX" && find . -path ./runtime -prune -o -type f -printf '%p %s %T@\n' | sort)
  [ "$before" = "$after" ] || fail "the second start touched files: $(diff <(echo "$before") <(echo "$after"))"
}

# Hidden by a double-click on the tray icon, shown by a second start.
# shellcheck disable=SC2086
xdotool mousemove $pos click --repeat 2 --delay 80 1
for _ in $(seq 40); do [ -z "$(meter_visible)" ] && break; sleep 0.1; done
[ -z "$(meter_visible)" ] || fail "the double-click did not hide the tile"
second_start
for _ in $(seq 40); do [ -n "$(meter_visible)" ] && break; sleep 0.1; done
[ -n "$(meter_visible)" ] || fail "the second start did not show the hidden tile"
import -window root /tmp/pendolux-e2e-second-start.png

# Under another window (the tile is not topmost here), a second start raises it.
xmessage -title Cover -geometry 400x400+150+150 Cover > /dev/null 2>&1 &
E2E_PIDS+=($!)
cover=$(wait_for_window_of xmessage '^Cover$' 10) || fail "no covering window"
xdotool windowraise "$cover"
sleep 0.5
stack() { xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}'; }
frame_of() { printf '0x%x\n' "$1"; }
position() { stack | grep -n -i -x "$(frame_of "$1")" | cut -d: -f1; }
[ "$(position "$tile")" -lt "$(position "$cover")" ] || fail "the cover is not above the tile"
second_start
for _ in $(seq 40); do [ "$(position "$tile")" -gt "$(position "$cover")" ] && break; sleep 0.1; done
[ "$(position "$tile")" -gt "$(position "$cover")" ] || fail "the second start did not raise the tile"

quit_gadget || fail "Beenden ended with $?"
echo "PASS second start"

#!/usr/bin/env bash
# A Wayland session as the gadget sees it, on a private session bus: the
# tile on the X server (XWayland's stand-in), pointer positions only from
# Positions calls as the compositor scripts make them. The path of the
# X11 counting test measures the same 64 cm; XInput2/RECORD motion counts
# nothing; bad calls are refused; with no position source the notice comes once.
if [ -z "${PENDOLUX_PRIVATE_BUS:-}" ]; then
  PENDOLUX_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
start_desktop
make_sandbox "$1"
export WAYLAND_DISPLAY=wayland-pendolux-test XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

positions() { # SIGNATURE COUNT NUMBERS...: one call as a script makes it, no reply awaited
  busctl --user --expect-reply=no call io.github.pendolux.Pendolux /io/github/pendolux/Pendolux \
    io.github.pendolux.PointerPositions1 Positions "$@"
}
notice_windows() { { xdotool search --onlyvisible --name '^Pendolux unter Wayland$' 2> /dev/null || true; } | wc -l; }

# KDE without KWin on the bus: the script cannot be loaded, positions are still taken.
write_config window=1100,850 on_top=0 keystrokes=7 clicks=3 distance=100
xdotool mousemove 100 100
XDG_CURRENT_DESKTOP=KDE start_gadget
tile=$(wait_for_window '^Pendolux$' 10) || fail "no meter window: $(cat "$SANDBOX/stderr.log")"
# On the X server, off the taskbar, though Qt's Wayland backend is installed.
for _ in $(seq 40); do
  xprop -id "$tile" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && break
  sleep 0.1
done
xprop -id "$tile" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the tile is on the taskbar"
for _ in $(seq 50); do busctl --user status io.github.pendolux.Pendolux > /dev/null 2>&1 && break; sleep 0.1; done
busctl --user introspect io.github.pendolux.Pendolux /io/github/pendolux/Pendolux > /dev/null 2>&1 || true

# Keys, clicks and motion the X server sees are no part of the totals here.
xdotool type --delay 40 'hello'
xdotool click 1 mousemove 700 700 mousemove 100 100
sleep 1
[ "$(totals)" = "7 3 100" ] || fail "X input was counted on Wayland: $(totals)"

# The X11 test's path: (100,100) -> (600,100) -> (600,900) -> (100,100) = 15 + 22 + 27 cm,
# as KWin marshals it (variants) and as GNOME does (doubles), in two calls.
positions av 6 d 500000.0 i 100 i 100 d 500300.0 d 600 d 100
positions ad 6 500600 600 900 500900 100 100
wait_for_totals "7 3 $((100 + 64))" "pointer path"

# Malformed calls get an error and change nothing.
for bad in "as 3 1 2 3" "ad 2 1 2" "av 3 s x i 1 i 2" "ad 3 1 nan 3"; do
  # shellcheck disable=SC2086
  if busctl --user call io.github.pendolux.Pendolux /io/github/pendolux/Pendolux \
      io.github.pendolux.PointerPositions1 Positions $bad > /dev/null 2>&1; then
    fail "the call '$bad' was taken"
  fi
done
kill -0 "$GADGET_PID" || fail "the gadget ended after bad calls"
sleep 0.5
[ "$(totals)" = "7 3 164" ] || fail "bad calls changed the totals: $(totals)"

# The notice came once, and the tool tip would say it: keys and clicks have no source.
[ -s "$SANDBOX/notice.dat" ] || fail "no notice remembered"
grep -q "Mausklicks" "$SANDBOX/notice.dat" || fail "notice without the clicks: $(cat "$SANDBOX/notice.dat")"
quit_gadget || fail "the gadget did not end cleanly"
[ "$(totals)" = "7 3 164" ] || fail "totals after Beenden: $(totals)"

# sway: no position source at all. Told once; the next start says nothing.
rm -f "$SANDBOX/notice.dat"
for start in 1 2; do
  XDG_CURRENT_DESKTOP=sway start_gadget
  wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window (start $start)"
  if [ "$start" = 1 ]; then
    wait_for_window '^Pendolux unter Wayland$' 10 > /dev/null || true
  else
    sleep 3
  fi
  shown=$(notice_windows)
  if [ "$start" = 1 ]; then
    [ "$shown" = 1 ] || fail "the notice is not shown at the first start ($shown windows)"
    iconv -f WINDOWS-1252 -t UTF-8 "$SANDBOX/notice.dat" | grep -q "wlroots" || fail "the notice does not say sway has no source"
    import -window root "$SANDBOX/notice.png" 2> /dev/null || true
    cp "$SANDBOX/notice.png" /tmp/pendolux-e2e-wayland-notice.png 2> /dev/null || true
  else
    [ "$shown" = 0 ] || fail "the notice came again at the second start"
  fi
  quit_gadget || fail "the gadget did not end cleanly (start $start)"
done
echo "PASS wayland positions: 64 cm through the session bus, X input not counted, notice once"

#!/usr/bin/env bash
# The gadget on a Wayland desktop, end to end: started on the compositor's
# XWayland (qt6-wayland installed, QT_QPA_PLATFORM unset), its tile off the
# taskbar, and a pointer path moved over a Wayland-native window counted
# through our extension (GNOME) or script (KWin): the saved distance is the
# one a poll of every position gets (the first position, where the pointer
# rests when the gadget starts, only sets the start). Then with the
# adapter switched off: the path is not counted, and the notice that says so
# comes once, not again at the next start, and the adapter stays off. (Keystrokes
# and clicks have no source on Wayland yet: with the adapter on one notice
# naming those may come at the first start, never one naming the distance.)
#   test_gadget.sh gnome|kwin BINARY
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/lib.sh"
enter_namespace "$@"
desktop=${1:-} binary=${2:-$SOURCE_ROOT/build/pendolux}
[ -x "$binary" ] || skip "no gadget binary $binary"
grep -q io.github.pendolux.PointerPositions1 "$binary" || skip "this gadget takes no positions from a compositor"
case $desktop in
  gnome) start_gnome_shell on; export XDG_CURRENT_DESKTOP=GNOME ;;
  # Installed but not yet switched on: the gadget's first start on KDE does it.
  kwin) start_kwin off; export XDG_CURRENT_DESKTOP=KDE ;;
  *) fail "usage: test_gadget.sh gnome|kwin BINARY" ;;
esac
start_wayland_window
find_x_display
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

totals() { echo "$(config_int 302 4) $(config_int 306 4) $(config_int 310 4)"; }
distance() { config_int 310 4; }
wait_for_distance() { # CM WHY
  for _ in $(seq 150); do
    [ "$(distance)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "saved distance is $(distance) cm, expected $1 ($2)"
}
# The X11 test's corners, (100, 100) -> (600, 100) -> (600, 900) -> (100, 100),
# in steps of at most 20 px, each corner held. Each step's travel is rounded to
# whole centimetres: 15 + 22 + 26 = 63 cm (jumping from corner to corner, as
# the X11 test does, the last leg is 27); the compositors report whole pixels,
# (587, 880) for (587.5, 880) on the last leg, which changes none of the steps.
path_cm=63
corner_path() {
  $PYTHON - << 'PY'
corners = [(100, 100), (600, 100), (600, 900), (100, 100)]
for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
    n = max(abs(x1 - x0), abs(y1 - y0)) // 20
    for i in range(n):
        print(f"rel {(x1 - x0) / n} {(y1 - y0) / n}")
        print("wait 5")
    print("wait 300")
PY
}
notices_shown=0
notice_said() { [ -f "$SANDBOX/notice.dat" ] && grep -q "$1" "$SANDBOX/notice.dat"; }
notice_windows() { { xdotool search --onlyvisible --name '^Pendolux unter Wayland$' 2> /dev/null || true; } | wc -l; }
stop_gadget() {
  kill -TERM "$GADGET_PID"
  for _ in $(seq 100); do kill -0 "$GADGET_PID" 2> /dev/null || break; sleep 0.1; done
  kill -0 "$GADGET_PID" 2> /dev/null && fail "the gadget did not end on SIGTERM"
  wait "$GADGET_PID" 2> /dev/null || true
}

# Calibrated as the X11 test's record: 0.03 and 0.028125 cm per pixel; 100 cm saved.
make_sandbox "$binary"
write_config window=1500,850 on_top=0 distance=100
printf 'rel -5000 -5000\nrel 100 100\n' | inject
sleep 0.5
start_gadget
tile=$(wait_for_window '^Pendolux$' 20) || fail "no tile on XWayland: $(cat "$SANDBOX/stderr.log")"
xprop -id "$tile" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the tile is on the taskbar"
wait_for_bus_name io.github.pendolux.Pendolux 20
sleep 1
corner_path | inject
wait_for_distance $((100 + path_cm)) "the path with the adapter on"
if [ "$desktop" = kwin ] && command -v kwriteconfig5 > /dev/null; then
  grep -qx "${KWIN_SCRIPT_ID}Enabled=true" "$XDG_CONFIG_HOME/kwinrc" || fail "the script is not kept on in kwinrc"
fi
[ "$(notice_windows)" -le 1 ] || fail "more than one notice with the adapter on"
! notice_said Mausstrecke || fail "the distance named missing with the adapter on: $(cat "$SANDBOX/notice.dat")"
import -window "$tile" "$SHOTS/gadget-$desktop-tile.png" 2> /dev/null || true
screenshot "gadget-$desktop"
stop_gadget
[ "$(distance)" -eq $((100 + path_cm)) ] || fail "distance after the end: $(distance)"

# The adapter switched off by the user (the gadget switches it on at its first
# start on that desktop only): nothing counted, one notice naming the distance,
# none at the next start, and the adapter still off.
adapter_loaded() {
  case $desktop in
    gnome) gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
      -m org.gnome.Shell.Extensions.GetExtensionInfo "$EXTENSION_UUID" | grep -q "'state': <1.0>" ;;
    kwin) gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.isScriptLoaded \
      "$KWIN_SCRIPT_ID" | grep -q true ;;
  esac
}
case $desktop in
  gnome) gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.gnome.Shell.Extensions.DisableExtension "$EXTENSION_UUID" > /dev/null ;;
  kwin) printf '[Plugins]\n%sEnabled=false\n' "$KWIN_SCRIPT_ID" > "$XDG_CONFIG_HOME/kwinrc"
    gdbus call --session -d org.kde.KWin -o /KWin -m org.kde.KWin.reconfigure > /dev/null ;;
esac
for _ in $(seq 50); do adapter_loaded || break; sleep 0.1; done
adapter_loaded && fail "the adapter did not go off"
for round in 1 2; do
  start_gadget
  wait_for_window '^Pendolux$' 20 > /dev/null || fail "no tile, round $round"
  if [ "$round" = 1 ]; then
    wait_for_window '^Pendolux unter Wayland$' 15 > /dev/null || fail "no notice"
    notice_said Mausstrecke || fail "the notice does not name the distance: $(cat "$SANDBOX/notice.dat")"
  fi
  sleep 3
  adapter_loaded && fail "the gadget switched the adapter on again, round $round"
  corner_path | inject
  sleep 2
  [ "$(distance)" -eq $((100 + path_cm)) ] || fail "the path counted without the adapter, round $round: $(distance)"
  [ "$round" = 1 ] && screenshot "gadget-$desktop-notice"
  notices_shown=$((notices_shown + $(notice_windows)))
  [ "$notices_shown" -eq 1 ] || fail "notices after round $round: $notices_shown, expected 1"
  stop_gadget
done
echo "PASS: the gadget on $desktop counts the path through the compositor; without it, one notice"

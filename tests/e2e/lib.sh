# Shared helpers of the end-to-end tests. Source it, then call start_desktop.
#   start_desktop [ARGS…]    Xvfb (1280 x 1024) + icewm on a free display; ARGS go to Xvfb
#   make_sandbox BINARY      copies the gadget into a fresh folder: $SANDBOX/pendolux
#   start_gadget             starts $SANDBOX/pendolux; sets GADGET_PID
#   wait_for_window NAME [S] waits for a window whose name matches NAME (S = 0: is it there now?); prints its id
#   wait_for_window_of CLASS NAME [S]  the same for windows of the WM_CLASS CLASS
#   answer_first_start       presses OK on the first-start message
#   write_config NAME=VALUE… writes $SANDBOX/config.dat: a 19" 4:3 record calibrated for
#                            1280 x 1024 (no first start), changed by NAME=VALUE pairs
#                            (window=X,Y logging=N on_top=N stamp=TEXT clicks=N …)
#   config_int OFFSET SIZE   reads a little-endian signed integer from $SANDBOX/config.dat
#   config_double OFFSET     reads a double from $SANDBOX/config.dat
#   totals                   "KEYSTROKES CLICKS DISTANCE" as $SANDBOX/config.dat holds them
#   wait_for_totals EXPECTED WHY [TRIES]  waits (TRIES x 0.1 s, 120 unless told) until the
#                            saves write EXPECTED totals; fails with WHY otherwise
#   wait_for_first_log_record STARTED  waits until $SANDBOX/log.dat holds the record the
#                            log timer writes a minute after start-up (STARTED: date +%s)
#   tray_icon_position       prints "X Y" of the tray icon's centre
#   give_keyboard WINDOW     waits until WINDOW holds the keyboard, else has X give it;
#                            says who holds it and returns 1 when that fails too
#   has_focus WINDOW         whether WINDOW holds the keyboard
#   menu_picture MENU FILE   a picture of an open popup menu, the pointer moved off it
#                            so no item is highlighted, taken once it stays still
#   quit_gadget              "Beenden" from the tray menu; returns the exit code
#   process_ticks PID        CPU clock ticks a process has used (user + system)
#   process_switches PID     context switches of all its threads
#   fail MESSAGE             ends the test with a message
# Everything started is stopped on exit.
set -euo pipefail
# A step that ends a test without its own message still says where.
trap 'echo "FAIL: $(basename "$0") line $LINENO: $BASH_COMMAND" >&2' ERR

# The tests' Python helpers (log_record.py) import without a path of their own.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)${PYTHONPATH:+:$PYTHONPATH}"

E2E_PIDS=()
cleanup_e2e() {
  local pid state
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2> /dev/null || true; done
  # A gadget ended by TERM saves first: the sandbox goes once none writes there.
  for pid in "${E2E_PIDS[@]}"; do
    for _ in $(seq 100); do
      state=$(awk '{print $3}' "/proc/$pid/stat" 2> /dev/null || true)
      [ -z "$state" ] || [ "$state" = Z ] && break
      sleep 0.05
    done
  done
  if [ -n "${SANDBOX:-}" ]; then rm -rf "$SANDBOX" 2> /dev/null || rm -rf "$SANDBOX" || true; fi
}
trap cleanup_e2e EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ]; then
    local shot="/tmp/pendolux-e2e-failure-$(basename "$0" .sh).png"
    import -window root "$shot" 2> /dev/null && echo "screenshot: $shot" >&2
  fi
  exit 1
}

start_desktop() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3> "$fd_file" > /dev/null 2>&1 &
  E2E_PIDS+=($!)
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
  start_window_manager
}

# icewm on $DISPLAY, waited for: its task bar (with the tray) shows up once
# it runs. On a busy machine it now and then never came up; it is started
# again then, rather than leaving a test without a tray.
start_window_manager() {
  local pid
  for _ in 1 2 3; do
    icewm > /dev/null 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    for _ in $(seq 200); do
      if xdotool search --onlyvisible --class '^TaskBar$' > /dev/null 2>&1; then
        sleep 0.5
        return 0
      fi
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.05
    done
    echo "icewm did not come up on $DISPLAY; starting it again" >&2
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  fail "no window manager on $DISPLAY"
}

make_sandbox() {
  SANDBOX=$(mktemp -d /tmp/pendolux-e2e-XXXXXX)
  cp "$1" "$SANDBOX/pendolux"
}

start_gadget() {
  # A working directory other than the program folder, on purpose.
  (cd / && exec "$SANDBOX/pendolux") > "$SANDBOX/stdout.log" 2> "$SANDBOX/stderr.log" &
  GADGET_PID=$!
  E2E_PIDS+=("$GADGET_PID")
}

wait_for_window() { wait_for_window_of pendolux "$@"; }

wait_for_window_of() {
  local class=$1 name=$2 seconds=${3:-10} id
  # At least one look: 0 seconds asks whether the window is there now.
  for _ in $(seq $((seconds > 0 ? seconds * 20 : 1))); do
    # Only the gadget's own windows: the window manager's frames may carry the same title.
    id=$(xdotool search --onlyvisible --name "$name" 2> /dev/null | while read -r w; do
      xprop -id "$w" WM_CLASS 2> /dev/null | grep -qF "\"$class\"" && echo "$w"
    done | head -n1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

answer_first_start() {
  local box
  box=$(wait_for_window "^Monitorgr" 10) || fail "the first-start message did not appear"
  give_keyboard "$box" || fail "the first-start message does not take the keyboard"
  xdotool key Return
  sleep 0.5
}

write_config() {
  python3 - "$SANDBOX/config.dat" "$@" << 'PY'
import struct, sys
values = dict(text_color='100,100,100', result_color='0,140,200', diagonal='19.0', inches='1',
              aspect='4:3', cm_per_px='0.03,0.028125', window='590,462', keystrokes='0', clicks='0',
              distance='0', stamp='01.01.2020 um 00:00:00', on_top='1', autostart='0', logging='0')
for pair in sys.argv[2:]:
    name, value = pair.split('=', 1)
    assert name in values, name
    values[name] = value
ints = lambda text: [int(v) for v in text.replace(':', ',').split(',')]
data = bytearray(341)
struct.pack_into('<3h3h', data, 0, *ints(values['text_color']), *ints(values['result_color']))
struct.pack_into('<d', data, 267, float(values['diagonal']))
struct.pack_into('<bbb', data, 275, int(values['inches']), *ints(values['aspect']))
struct.pack_into('<dd', data, 278, *[float(v) for v in values['cm_per_px'].split(',')])
struct.pack_into('<iiiii', data, 294, *ints(values['window']), int(values['keystrokes']),
                 int(values['clicks']), int(values['distance']))
data[314:338] = values['stamp'].encode('cp1252')[:24].ljust(24, b'\0')
struct.pack_into('<bbb', data, 338, int(values['on_top']), int(values['autostart']), int(values['logging']))
open(sys.argv[1], 'wb').write(bytes(data))
PY
}

process_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
process_switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {s += $2} END {print s}'; }

config_int() {
  python3 - "$SANDBOX/config.dat" "$1" "$2" << 'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
offset, size = int(sys.argv[2]), int(sys.argv[3])
print(int.from_bytes(data[offset:offset + size], 'little', signed=True))
PY
}

totals() { echo "$(config_int 302 4) $(config_int 306 4) $(config_int 310 4)"; }

wait_for_totals() {
  for _ in $(seq "${3:-120}"); do
    [ "$(totals)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "saved totals are '$(totals)', expected '$1' ($2)"
}

config_double() {
  python3 - "$SANDBOX/config.dat" "$1" << 'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
print(repr(struct.unpack_from('<d', data, int(sys.argv[2]))[0]))
PY
}

wait_for_first_log_record() {
  for _ in $(seq 400); do
    [ -s "$SANDBOX/log.dat" ] && break
    [ $(($(date +%s) - $1)) -gt 90 ] && break
    sleep 0.25
  done
  [ -s "$SANDBOX/log.dat" ] || fail "no usage record within 90 s"
  sleep 0.5
}

tray_icon_position() {
  # Qt's XEmbed tray window is the only client window of 22 x 22 or smaller
  # docked in icewm's tray; find it through its WM_CLASS.
  local id
  for _ in $(seq 300); do  # up to ~30 s: icewm docks late on a busy machine
    id=$(xdotool search --class "pendolux" 2> /dev/null | while read -r w; do
      geom=$(xdotool getwindowgeometry "$w" 2> /dev/null | awk '/Geometry/ {print $2}')
      w_=${geom%x*}
      h_=${geom#*x}
      if [ -n "$geom" ] && [ "$w_" -le 32 ] && [ "$h_" -le 32 ]; then echo "$w"; fi
    done | head -n1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}

give_keyboard() {
  has_focus "$1" && return 0
  timeout 5 xdotool windowactivate --sync "$1" > /dev/null 2>&1 || true
  for _ in $(seq 20); do
    has_focus "$1" && return 0
    sleep 0.1
  done
  # A window manager busy elsewhere may leave the keyboard with the window
  # behind; keys typed now would reach that one.
  for _ in 1 2 3; do
    timeout 5 xdotool windowfocus --sync "$1" > /dev/null 2>&1 || true
    sleep 0.3
    has_focus "$1" && return 0
  done
  say_focus "$1"
  return 1
}

has_focus() {
  local focus
  focus=$(xdotool getwindowfocus -f 2> /dev/null) || return 1
  [ "$focus" = "$1" ] || [ "$(xdotool getwindowfocus 2> /dev/null)" = "$1" ]
}

# Which window holds the keyboard, when WINDOW should.
say_focus() {
  local focus
  focus=$(xdotool getwindowfocus -f 2> /dev/null || true)
  echo "the keyboard is not with $1 ($(xdotool getwindowname "$1" 2> /dev/null)) but with $focus" \
    "($(xdotool getwindowname "$focus" 2> /dev/null), $(xprop -id "$focus" WM_CLASS 2> /dev/null))" >&2
}

menu_picture() {
  local X Y WIDTH HEIGHT last=
  eval "$(xdotool getwindowgeometry --shell "$1")"
  # The pointer that opened the menu may rest on its edge, where a late motion
  # highlights an item.
  xdotool mousemove $((X > 40 ? X - 30 : X + WIDTH + 30)) $((Y + HEIGHT / 2))
  for _ in $(seq 20); do
    sleep 0.2
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$2"
    # Pixels only: the file carries the time it was taken.
    [ -n "$last" ] && cmp -s <(convert "$2" rgb:-) <(convert "$last" rgb:-) && break
    last="$2.last.png"
    cp "$2" "$last"
  done
  rm -f "$2.last.png"
}

quit_gadget() {
  local pos
  pos=$(tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  sleep 0.7
  # "Beenden" is the last of the six items.
  xdotool key Up Return
  local code=0
  wait "$GADGET_PID" || code=$?
  return $code
}

#!/usr/bin/env bash
# Cost of counting: the gadget in a virtual display (Xvfb + icewm), first idle,
# then under synthetic load through XTest (10 keys/s, 2 clicks/s, the pointer
# moving 100 times/s), each for $1 seconds (default 60); the load is repeated
# $3 times (default 3) because this machine's figures swing with its host.
# A bare XInput2 listener (bench/xi2_listener.cpp, built here) runs beside the
# gadget as the floor to compare with. Each round is $1 seconds idle, then $1
# seconds of load. Reports from /proc per round: CPU and wake-ups (voluntary
# context switches) of the gadget per thread, of the listener, and the X
# server's wake-ups added to its own; then the lowest and the median, whether
# every press was counted, and a round of program warps (XWarpPointer, 30 ms
# apart) with the travel counted against the travel made; last, the load once
# more without the gadget, for the X server's wake-ups the gadget adds.
# Usage: bench/input_load.sh [SECONDS] [BINARY] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
binary=${2:-$root/build/pendolux}
rounds=${3:-3}
source "$root/tests/e2e/lib.sh"
listener=$(mktemp -d)/xi2_listener
g++ -O2 -o "$listener" "$root/bench/xi2_listener.cpp" -lXi -lX11

start_desktop
xvfb_pid=${E2E_PIDS[0]}
make_sandbox "$binary"
# Calibrated 19" 4:3 at 1280 x 1024, totals 0, meter in a corner, no log.
write_config window=1100,850 on_top=0 stamp=
hz=$(getconf CLK_TCK)
process_wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ {s += $2} END {print s}'; }
percent() { python3 -c "import sys; print(f'{100.0 * int(sys.argv[1]) / int(sys.argv[2]) / float(sys.argv[3]):.3f}')" "$1" "$hz" "$2"; }

xdotool mousemove 300 300
sleep 2
x0=$(process_ticks "$xvfb_pid")
xw0=$(process_wakeups "$xvfb_pid")
sleep "$seconds"
x_alone=$(( $(process_ticks "$xvfb_pid") - x0 ))
x_alone_wakeups=$(python3 -c "print(round(($(process_wakeups "$xvfb_pid") - $xw0) / $seconds, 1))")

start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window"
"$listener" &
listener_pid=$!
E2E_PIDS+=("$listener_pid")
sleep 5

thread_ticks() { # "TID NAME NANOSECONDS WAKE-UPS": CPU time and voluntary switches per thread of the gadget
  for task in /proc/"$GADGET_PID"/task/*; do
    local name t
    name=$(tr ' ' '_' < "$task/comm" 2> /dev/null) || continue  # a thread that just ended
    t=$(awk '{print $1}' "$task/schedstat" 2> /dev/null) || continue
    w=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2> /dev/null) || continue
    [ -n "$t" ] && echo "${task##*/} $name $t $w"
  done
}

measure() { # NAME COMMAND...: CPU of gadget and X server while COMMAND runs
  local name=$1
  shift
  local g0 x0 w0 t0 t1 l0 lw0 xw0
  thread_ticks > "$SANDBOX/threads0.txt"
  l0=$(process_ticks "$listener_pid"); lw0=$(process_wakeups "$listener_pid"); xw0=$(process_wakeups "$xvfb_pid")
  g0=$(process_ticks "$GADGET_PID"); x0=$(process_ticks "$xvfb_pid"); w0=$(process_switches "$GADGET_PID"); t0=$(date +%s.%N)
  "$@"
  t1=$(date +%s.%N)
  local elapsed g x w
  elapsed=$(python3 -c "print($t1 - $t0)")
  g=$(( $(process_ticks "$GADGET_PID") - g0 )); x=$(( $(process_ticks "$xvfb_pid") - x0 )); w=$(( $(process_switches "$GADGET_PID") - w0 ))
  local l lw xw
  l=$(( $(process_ticks "$listener_pid") - l0 )); lw=$(( $(process_wakeups "$listener_pid") - lw0 ))
  xw=$(( $(process_wakeups "$xvfb_pid") - xw0 ))
  percent "$g" "$elapsed" >> "$SANDBOX/$name-cpu.txt"
  python3 -c "print($xw / $elapsed)" >> "$SANDBOX/$name-xwake.txt"
  echo "$name (load average $(cut -d' ' -f1-3 /proc/loadavg)): listener CPU $(percent "$l" "$elapsed") %," \
    "$(python3 -c "print(round($lw / $elapsed, 1))") wake-ups/s; X server $(python3 -c "print(round($xw / $elapsed, 1))")" \
    "wake-ups/s ($x_alone_wakeups/s before the gadget and the listener started)"
  echo "$name for ${elapsed%.*} s: gadget CPU $(percent "$g" "$elapsed") % of one core," \
    "X server $(percent "$x" "$elapsed") %, $(python3 -c "print(round($w / $elapsed, 1))") context switches/s"
  thread_ticks | while read -r tid tname t w; do
    local before switches
    before=$(awk -v tid="$tid" '$1 == tid {print $3}' "$SANDBOX/threads0.txt")
    switches=$(awk -v tid="$tid" '$1 == tid {print $4}' "$SANDBOX/threads0.txt")
    [ -n "$before" ] && [ "$t" -gt "$before" ] &&
      echo "  thread $tid $tname: $(python3 -c "print(f'{($t - $before) / 1e7 / $elapsed:.3f}')") %," \
        "$(python3 -c "print(round(($w - $switches) / $elapsed, 1))") wake-ups/s"
  done || true
  return 0
}


# The load: XTest events straight from one client, paced by the clock.
load() {
  PYTHONPATH="$root/bench" python3 - "$seconds" > "$SANDBOX/injected.txt" << 'PY'
import math, sys, time
from xlib_calls import display, x11, xtst
letters = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(c.encode())) for c in 'abcdefghijklmnopqrstuvwxyz']
seconds = int(sys.argv[1])
keys = clicks = moves = 0
start = time.monotonic()
for tick in range(seconds * 100):  # every 10 ms
    delay = start + tick / 100 - time.monotonic()
    if delay > 0:
        time.sleep(delay)
    angle = tick * 2 * math.pi / 200
    xtst.XTestFakeMotionEvent(display, -1, int(600 + 300 * math.cos(angle)), int(450 + 250 * math.sin(angle)), 0)
    moves += 1
    if tick % 10 == 5:  # 10 keys/s, pressed and released at once
        code = letters[keys % len(letters)]
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        keys += 1
    if tick % 50 == 25:  # 2 clicks/s
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        clicks += 1
    x11.XFlush(display)
print(keys, clicks, moves)
PY
}
# The user types and clicks in another program, as in real use (after
# start-up the gadget's tile has the focus): a plain window under the
# pointer's path stands in for it and holds the focus for all rounds.
PYTHONPATH="$root/bench" python3 - << 'PY' &
import time
from xlib_calls import display, x11
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 250, 150, 700, 600, 0, 0, 0xFFFFFF)
x11.XMapWindow(display, window)
x11.XSync(display, 0)
time.sleep(1)  # until the window manager has shown it
x11.XSetInputFocus(display, window, 2, 0)  # RevertToParent, CurrentTime
x11.XSync(display, 0)
time.sleep(1e6)
PY
E2E_PIDS+=($!)
sleep 3
[ "$(xdotool getwindowfocus)" != "$(wait_for_window '^Pendolux$' 1)" ] || fail "the tile kept the focus"

keys=0 clicks=0 moves=0
for _ in $(seq "$rounds"); do
  measure idle sleep "$seconds"
  measure load load
  read -r k c m < "$SANDBOX/injected.txt"
  keys=$((keys + k)) clicks=$((clicks + c)) moves=$((moves + m))
done
python3 - "$SANDBOX/load-cpu.txt" << 'PY'
import statistics, sys
values = sorted(float(line) for line in open(sys.argv[1]))
print(f"gadget CPU under load over {len(values)} rounds: lowest {values[0]:.3f} %, median {statistics.median(values):.3f} %, highest {values[-1]:.3f} %")
PY
sleep 6  # the next save
counted_keys=$(config_int 302 4)
counted_clicks=$(config_int 306 4)
echo "injected $keys key presses, $clicks clicks, $moves pointer moves;" \
  "counted $counted_keys keystrokes, $counted_clicks clicks, $(config_int 310 4) cm"
echo "X server alone (before the gadget started): $(percent "$x_alone" "$seconds") %"

# Program warps: 24 cm each at this calibration (800 px at 0.03 cm/px).
xdotool mousemove 300 300
sleep 6  # the next save
before=$(config_int 310 4)
PYTHONPATH="$root/bench" python3 - << 'PY'
import ctypes, time
from xlib_calls import display, x11
x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [ctypes.c_int] * 2
root = x11.XDefaultRootWindow(display)
for i in range(100):
    x11.XWarpPointer(display, 0, root, 0, 0, 0, 0, 1100 if i % 2 == 0 else 300, 300)
    x11.XFlush(display)
    time.sleep(0.03)
PY
sleep 6  # the next save
echo "program warps: 100 of 24 cm, 30 ms apart, from 300,300: counted $(( $(config_int 310 4) - before )) of 2400 cm"

# The same load once more without the gadget: what the X server's wake-ups
# under load would be anyway, so the part the gadget adds shows.
kill -TERM "$GADGET_PID"
wait "$GADGET_PID" || true
sleep 2
xw0=$(process_wakeups "$xvfb_pid")
t0=$(date +%s.%N)
load
t1=$(date +%s.%N)
python3 - "$SANDBOX/load-xwake.txt" "$(( $(process_wakeups "$xvfb_pid") - xw0 ))" "$t0" "$t1" << 'PY'
import statistics, sys
with_gadget = statistics.median(float(line) for line in open(sys.argv[1]))
without = int(sys.argv[2]) / (float(sys.argv[4]) - float(sys.argv[3]))
print(f"X server under load: {with_gadget:.1f} wake-ups/s with the gadget (median), {without:.1f} without: "
      f"{with_gadget - without:+.1f} added by the gadget")
PY
[ "$counted_keys" -eq "$keys" ] && [ "$counted_clicks" -eq "$clicks" ] || { echo "presses lost"; exit 1; }

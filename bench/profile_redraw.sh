#!/usr/bin/env bash
# Where the gadget's time goes under a stream of input: the gadget in a virtual
# display (Xvfb + icewm) with the load of input_load.sh (XTest from one client:
# 100 pointer moves, 10 keys and 2 clicks a second, typed into another window)
# for $1 seconds (default 20), recorded by `perf record -g`; prints the
# heaviest symbols per thread and keeps the report in $3 (default
# /tmp/pendolux-redraw-profile.txt).
# Usage: bench/profile_redraw.sh [SECONDS] [BINARY] [REPORT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
binary=${2:-$root/build/pendolux}
report=${3:-/tmp/pendolux-redraw-profile.txt}
command -v perf > /dev/null || { echo "perf is missing (apt-get install linux-perf)"; exit 1; }
source "$root/tests/e2e/lib.sh"

start_desktop
make_sandbox "$binary"
write_config window=1100,850 on_top=0 stamp=
start_gadget
wait_for_window '^Pendolux$' 10 > /dev/null || fail "no meter window"

# A plain window under the pointer's path holds the focus, as another program would.
PYTHONPATH="$root/bench" python3 - "$seconds" << 'PY' &
import math, sys, time
from xlib_calls import display, x11, xtst
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 250, 150, 700, 600, 0, 0, 0xFFFFFF)
x11.XMapWindow(display, window)
x11.XSync(display, 0)
time.sleep(1)
x11.XSetInputFocus(display, window, 2, 0)
x11.XSync(display, 0)
time.sleep(2)
letters = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(c.encode())) for c in 'abcdefghijklmnopqrstuvwxyz']
start = time.monotonic()
for tick in range(int(sys.argv[1]) * 100 + 300):  # a little longer than the recording
    delay = start + tick / 100 - time.monotonic()
    if delay > 0:
        time.sleep(delay)
    angle = tick * 2 * math.pi / 200
    xtst.XTestFakeMotionEvent(display, -1, int(600 + 300 * math.cos(angle)), int(450 + 250 * math.sin(angle)), 0)
    if tick % 10 == 5:
        code = letters[tick // 10 % len(letters)]
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
    if tick % 50 == 25:
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)
PY
E2E_PIDS+=($!)
sleep 4  # until the load runs
perf record -q --call-graph dwarf,16384 -F 1000 -p "$GADGET_PID" -o "$SANDBOX/perf.data" -- sleep "$seconds" > /dev/null 2>&1
set +o pipefail  # head ends the reports early
perf report -i "$SANDBOX/perf.data" --no-children --sort comm,dso,symbol --stdio 2> /dev/null > "$report"
echo "samples: $(perf report -i "$SANDBOX/perf.data" --stdio --sort comm 2> /dev/null | awk '/^# Samples/ {print $3; exit}')"
echo "per thread:"
perf report -i "$SANDBOX/perf.data" --no-children --sort comm --stdio -g none 2> /dev/null | grep -E '^ +[0-9]' | head
echo "heaviest symbols:"
perf report -i "$SANDBOX/perf.data" --no-children --sort symbol --stdio -g none 2> /dev/null | grep -E '^ +[0-9]' | head -25
echo "inclusive, the face and the sampler:"
perf report -i "$SANDBOX/perf.data" --children --sort symbol --stdio -g none 2> /dev/null \
  | grep -E "draw_face|draw_values|FaceValueRows::draw|draw_changes|totals_changed|send_rows|show_pixels|drawText|shapeText|sampler|poll_once|main_loop" | head -20
cp "$SANDBOX/perf.data" "${report%.txt}.data"
echo "full report: $report, recording: ${report%.txt}.data"

#!/usr/bin/env bash
# Whole-process cost of the idle Windows program under Wine: starts
# pendolux.exe in a virtual display (Xvfb + icewm, a Wine session of its own),
# lets it settle, then reads /proc for 60 s (or $1 seconds): CPU and wake-ups
# of pendolux.exe alone, per thread, and of the whole Wine session
# (wineserver, explorer and the other service processes), for comparison with
# bench/idle_process.sh; and of an unfocused notepad in the same session,
# measured over the same time, as the floor Wine itself sets.
# Usage: bench/idle_process_wine.sh [SECONDS] [PENDOLUX_EXE] [WINE_PREFIX]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
exe=${2:-$root/build-win/pendolux.exe}
prefix=${3:-$root/build-win/wine-prefix-display}
source "$root/tests/e2e/lib.sh"
source "$root/tests/win32/wine_desktop.sh"

start_desktop
start_wine "$prefix"
SANDBOX=$(mktemp -d /tmp/pendolux-idle-win-XXXXXX)
cp "$exe" "$SANDBOX/pendolux.exe"
# A calibrated record, so the first-start path does not wait for an answer.
write_config logging=1
xdotool mousemove 10 10

session_pids() {
  for pid in $(pgrep -f -u "$(id -u)" '' 2> /dev/null); do
    { tr '\0' '\n' < "/proc/$pid/environ"; } 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
}
sum_over() { # FUNCTION PIDS...
  local f=$1 total=0
  shift
  for pid in "$@"; do total=$((total + $($f "$pid" 2> /dev/null || echo 0))); done
  echo "$total"
}

start_wine_gadget
sleep 8
# The program itself: the Wine loader started by start_wine_gadget execs into it.
# Other processes name it too (this script's own, when given its path).
gadget=$(pgrep -f 'pendolux\.exe' | while read -r pid; do
  if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then echo "$pid"; fi
done | head -n1)
[ -n "$gadget" ] || fail "pendolux.exe is not running"
mapfile -t session < <(session_pids)
hz=$(getconf CLK_TCK)
# notepad, started before the measuring and left unfocused beside the gadget.
(cd / && exec "$WINE" notepad) < /dev/null > /dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 5
notepad=$(pgrep -f 'notepad\.exe' | while read -r pid; do
  if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then echo "$pid"; fi
done | head -n1)
xdotool mousemove 10 10
thread_switches() { # PID: "tid name switches" per thread
  for task in /proc/"$1"/task/*; do
    echo "$(basename "$task") $(cat "$task/comm" 2> /dev/null | tr ' ' _) $(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status" 2> /dev/null)"
  done
}
threads_before=$(thread_switches "$gadget")
n_switch=$([ -n "$notepad" ] && process_switches "$notepad" || echo 0)
g_start=$(process_ticks "$gadget")
g_switch=$(process_switches "$gadget")
s_start=$(sum_over process_ticks "${session[@]}")
s_switch=$(sum_over process_switches "${session[@]}")
sleep "$seconds"
g_used=$(( $(process_ticks "$gadget") - g_start ))
g_wake=$(( $(process_switches "$gadget") - g_switch ))
s_used=$(( $(sum_over process_ticks "${session[@]}") - s_start ))
s_wake=$(( $(sum_over process_switches "${session[@]}") - s_switch ))
n_wake=$(( $([ -n "$notepad" ] && process_switches "$notepad" || echo 0) - n_switch ))
threads_after=$(thread_switches "$gadget")
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$gadget/status")
threads=$(awk '/Threads/ {print $2}' "/proc/$gadget/status")

python3 - "$g_used" "$g_wake" "$s_used" "$s_wake" "${#session[@]}" "$hz" "$seconds" "$rss_kb" "$threads" << 'PY'
import sys
g, gw, s_, sw, n, hz, secs, rss, threads = map(int, sys.argv[1:])
print(f"idle for {secs} s under Wine: pendolux.exe CPU {100.0 * g / hz / secs:.3f} % of one core, "
      f"RSS {rss / 1024:.1f} MB, threads {threads}, {gw / secs:.1f} context switches/s")
print(f"whole Wine session ({n} processes incl. pendolux.exe): CPU {100.0 * s_ / hz / secs:.3f} %, "
      f"{sw / secs:.1f} context switches/s")
PY
echo "notepad in the same session: $(python3 -c "print(f'{$n_wake / $seconds:.1f}')") context switches/s"
echo "pendolux.exe per thread (context switches/s):"
join <(sort <<< "$threads_before") <(sort <<< "$threads_after") |
  awk -v secs="$seconds" '{printf "  %s %s %.1f\n", $1, $2, ($5 - $3) / secs}' | sort -k3 -nr

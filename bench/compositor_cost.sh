#!/usr/bin/env bash
# What our extension (GNOME Shell) and script (KWin) cost inside the
# compositor: the compositor runs headless, the pointer moves 100 times a
# second (zigzag over a Wayland window), and the compositor's CPU ticks are
# read over each phase with the adapter on (positions batched to a stand-in
# receiver) and off, alternately, in the same compositor process.
# Usage: bench/compositor_cost.sh [gnome|kwin] [SECONDS_PER_PHASE] [ROUNDS]
# Without a desktop, both, one after the other. Needs root (a private namespace).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ] || { [ "$1" != gnome ] && [ "$1" != kwin ]; }; then
  for desktop in gnome kwin; do bash "$0" "$desktop" "$@"; done
  exit 0
fi
source "$root/tests/wayland/lib.sh"
enter_namespace "$@"
desktop=$1 seconds=${2:-20} rounds=${3:-2} rate=100
case $desktop in
  gnome) start_gnome_shell on ;;
  kwin) start_kwin on ;;
esac
start_wayland_window
start_receiver "$WORK/received.json"
echo "rel -5000 -5000" | inject
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
bus_pid=${WAYLAND_PIDS[1]:-${WAYLAND_PIDS[0]}}

adapter() {
  case $desktop/$1 in
    gnome/on) gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
      -m org.gnome.Shell.Extensions.EnableExtension "$EXTENSION_UUID" > /dev/null ;;
    gnome/off) gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
      -m org.gnome.Shell.Extensions.DisableExtension "$EXTENSION_UUID" > /dev/null ;;
    kwin/on) gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript \
      "$XDG_DATA_HOME/kwin/scripts/$KWIN_SCRIPT_ID/contents/code/main.js" "$KWIN_SCRIPT_ID" > /dev/null
      gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start > /dev/null ;;
    kwin/off) gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.unloadScript \
      "$KWIN_SCRIPT_ID" > /dev/null ;;
  esac
  sleep 2
}

results=()
phase() {
  local state=$1 c0 c1 t0 t1 r0 r1
  adapter "$state"
  r0=$($PYTHON -c "import json; print(json.load(open('$WORK/received.json'))['triples'])")
  c0=$(ticks "$COMPOSITOR_PID")
  t0=$(date +%s.%N)
  echo "zigzag $((seconds * rate)) $rate" | inject
  c1=$(ticks "$COMPOSITOR_PID")
  t1=$(date +%s.%N)
  sleep 0.5
  r1=$($PYTHON -c "import json; print(json.load(open('$WORK/received.json'))['triples'])")
  results+=("$state $((c1 - c0)) $t0 $t1 $((r1 - r0))")
}
for _ in $(seq "$rounds"); do
  phase on
  phase off
done

$PYTHON - "$desktop" "$hz" "$((seconds * rate))" "${results[@]}" << 'PY'
import sys
desktop, hz, moves = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = [r.split() for r in sys.argv[4:]]
total = {'on': [0, 0.0], 'off': [0, 0.0]}
print(f"{desktop}: {moves} moves a phase")
print(f"  {'adapter':8} {'seconds':>8} {'moves/s':>8} {'positions':>9} {'CPU % of a core':>16}")
for state, ticks, t0, t1, received in rows:
    elapsed = float(t1) - float(t0)
    total[state][0] += int(ticks)
    total[state][1] += elapsed
    print(f"  {state:8} {elapsed:8.1f} {moves / elapsed:8.1f} {received:>9} {100 * int(ticks) / hz / elapsed:16.2f}")
on = 100 * total['on'][0] / hz / total['on'][1]
off = 100 * total['off'][0] / hz / total['off'][1]
# Neighbouring phases share the machine's load best: compare them in pairs.
pct = [100 * int(r[1]) / hz / (float(r[3]) - float(r[2])) for r in rows]
pairs = sorted(pct[i] - pct[i + 1] for i in range(0, len(pct) - 1, 2))
median = pairs[len(pairs) // 2] if len(pairs) % 2 else (pairs[len(pairs) // 2 - 1] + pairs[len(pairs) // 2]) / 2
print(f"  {desktop} CPU: adapter on {on:.2f} %, off {off:.2f} % of a core (ratio {on / off if off else float('nan'):.3f});"
      f" on - off per pair: {', '.join(f'{d:+.2f}' for d in pairs)}; median {median:+.2f} %")
PY

#!/usr/bin/env bash
# The compositor side alone: with our extension (GNOME) or script (KWin)
# enabled, a known pointer path over a Wayland-native window reaches a
# stand-in receiver on the session bus complete, in batches, with the
# travel of the path. Then, with the receiver gone, the compositor keeps
# running and logs nothing about the missing receiver.
#   test_positions.sh gnome|kwin
source "$(dirname "$0")/lib.sh"
enter_namespace "$@"
case ${1:-} in
  gnome) start_gnome_shell on ;;
  kwin) start_kwin on ;;
  *) fail "usage: test_positions.sh gnome|kwin" ;;
esac
start_wayland_window

# Parked at 0,0 before the receiver listens: it sees the path alone.
echo "rel -5000 -5000" | inject
sleep 1
received=$WORK/received.json
start_receiver "$received"
moves=40 dx=40 dy=20
{
  for _ in $(seq $moves); do
    echo "rel $dx $dy"
    echo "wait 10"
  done
} | inject
wait_for_json "$received" "s['last'] == [$((moves * dx)), $((moves * dy))]" 10 ||
  fail "the path did not arrive: $(cat "$received")"
sleep 0.5
screenshot "positions-$1"
$PYTHON - "$received" "$moves" "$dx" "$dy" << 'PY' || fail "wrong positions"
import json, math, sys
s = json.load(open(sys.argv[1]))
moves, dx, dy = (int(v) for v in sys.argv[2:])
problems = []
# Every position is a point of the path, in order, and the travel is the
# path's from the first position on. The compositor reads the newest
# position when it reports one, so a busy compositor may report a point
# twice and skip the one before; that cuts no travel from a straight path.
ks = [round(x / dx) for x, y in s['points']]
if any([x, y] != [k * dx, k * dy] for k, (x, y) in zip(ks, s['points'])): problems.append("positions off the path")
if ks != sorted(set(ks)): problems.append("positions out of order")
if not ks or ks[0] > 1 or ks[-1] != moves: problems.append(f"the path's ends are missing: {ks[:1]} .. {ks[-1:]}")
if len(ks) < moves // 2: problems.append(f"only {len(ks)} of {moves} moves seen")
expected = (moves - ks[0]) * math.hypot(dx, dy) if ks else 0
if abs(s['travel'] - expected) > 1e-6: problems.append(f"travel {s['travel']} != {expected}")
print(f"{len(ks)} of the path's {moves + 1 - ks[0]} points seen, in {s['calls']} calls")
if not 2 <= s['calls'] < moves: problems.append(f"{s['calls']} calls: not batched")
if s['ragged']: problems.append("a call's numbers are not whole triples")
if s['time_back']: problems.append("time stamps went back")
if problems: sys.exit("; ".join(problems))
PY

# No receiver: moves cost no log line and the compositor carries on.
kill -9 "${WAYLAND_PIDS[-1]}"
lines_before=$(wc -l < "$COMPOSITOR_LOG")
{
  for _ in $(seq 20); do echo "rel 5 5"; echo "wait 20"; done
} | inject
sleep 1
kill -0 "$COMPOSITOR_PID" || fail "the compositor died without a receiver"
new_lines=$(tail -n +$((lines_before + 1)) "$COMPOSITOR_LOG" | grep -ic 'pendolux' || true)
[ "$new_lines" -eq 0 ] || fail "the compositor logged about the missing receiver"
echo "PASS: $1"

#!/usr/bin/env bash
# The distance step before and after it learnt about monitors, in one run:
# links the step of the commit before (distance.cpp at BEFORE, default the
# parent of the first monitor commit) with the same walk as
# bench_monitor_step, in place of the core's own, and runs both.
# Usage: bench/monitor_step_before_after.sh BUILD_DIR (configured with -DPENDOLUX_BUILD_BENCH=ON)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
before=${BEFORE:-$(git -C "$root" log --format=%H --diff-filter=A -- src/core/monitors/edid.h | tail -n1)^}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" --target bench_monitor_step pendolux_core pendolux_platform_fake > /dev/null
git -C "$root" show "$before:src/core/measure/distance.cpp" > "$work/distance_before.cpp"
flags=(-std=c++20 -O2 -g -DNDEBUG -I"$root/src")
g++ "${flags[@]}" -c "$work/distance_before.cpp" -o "$work/distance_before.o"
g++ "${flags[@]}" -x c++ "$root/bench/step_before_monitors.cpp.in" -x none "$work/distance_before.o" \
  "$build/src/core/libpendolux_core.a" "$build/src/platform/libpendolux_platform_fake.a" \
  "$build/src/platform/libpendolux_platform_files.a" "$build"/assets/*.a \
  -lbenchmark -lbenchmark_main -lpng -lz -lpthread -o "$work/bench_before"
for _ in 1 2 3; do
  "$work/bench_before" 2>&1 | grep median
  "$build/bench/bench_monitor_step" 2>&1 | grep median
done

#!/usr/bin/env bash
# Sets up and runs every test: the code format, unit and GUI tests, the Debian package (built,
# inspected, installed into a throw-away root), the same under
# AddressSanitizer + UBSan, the concurrency tests under ThreadSanitizer, the
# core and Win32 platform tests cross-built for Windows and run under Wine,
# the end-to-end tests in a virtual display, the Wayland tests in headless
# GNOME Shell and KWin, and a short run of each fuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
status=0

passed=0
failed=0
run_ctest() {
  local dir=$1 log
  shift
  log=$(mktemp)
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@") > "$log" 2>&1 || rc=$?
  cat "$log"
  [ "$rc" -eq 0 ] || status=1
  local line total bad
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n1 || true)
  if [ -n "$line" ]; then
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<< "$line")
    bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<< "$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  rm -f "$log"
}

echo "== clang-format"
if "$root/scripts/check-format.sh"; then
  passed=$((passed + 1))
else
  status=1
  failed=$((failed + 1))
fi

echo "== build and test (RelWithDebInfo)"
mkdir -p "$root/build"
"$root/scripts/build.sh" "$root/build" -DPENDOLUX_BUILD_TESTS=ON -DPENDOLUX_BUILD_GUI=ON -DPENDOLUX_BUILD_STATS=ON
run_ctest "$root/build" -LE 'e2e|package'

echo "== Debian package: built, inspected, installed into a throw-away root"
if "$root/scripts/package.sh" "$root/build"; then
  run_ctest "$root/build" -L package -j 1
else
  status=1
  failed=$((failed + 1))
fi

echo "== AddressSanitizer + UBSan"
mkdir -p "$root/build-asan"
"$root/scripts/build.sh" "$root/build-asan" -DPENDOLUX_SANITIZE=address -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_ctest "$root/build-asan" -LE 'e2e|package'

echo "== ThreadSanitizer (concurrency tests)"
mkdir -p "$root/build-tsan"
"$root/scripts/build.sh" "$root/build-tsan" -DPENDOLUX_SANITIZE=thread -DPENDOLUX_BUILD_GUI=OFF
run_ctest "$root/build-tsan" -L concurrency --no-tests=ignore

echo "== Windows: cross build, tests under Wine"
windows_start=$SECONDS
if "$root/scripts/build-windows.sh" "$root/build-win"; then
  run_ctest "$root/build-win" -LE 'concurrency|e2e'
  # The timing-bound tests one at a time: Wine's timers are coarser.
  run_ctest "$root/build-win" -L concurrency -j 1
  # The program driven in its virtual display, alone on the machine.
  run_ctest "$root/build-win" -L e2e -j 1
  echo "-- the installer, silently under Wine"
  "$root/packaging/windows/test-installer.sh" "$root/build-win" || status=1
else
  status=1
fi
"$root/scripts/wine-run.sh" "$root/build-win/wine-prefix" --stop
echo "Windows stage: $((SECONDS - windows_start)) s"

echo "== end-to-end (Xvfb + icewm + xdotool)"
run_ctest "$root/build" -L e2e -j 1 --no-tests=ignore

echo "== Wayland (GNOME Shell and KWin headless)"
if "$root/scripts/install-deps.sh" --wayland; then
  wayland_log=$(mktemp)
  "$root/tests/wayland/run.sh" "$root/build" | tee "$wayland_log" || status=1
  wayland_counts=$(sed -nE 's/^Wayland tests: ([0-9]+) passed, ([0-9]+) failed.*/\1 \2/p' "$wayland_log")
  # No summary line: the stage broke off, which counts as a failure.
  [ -n "$wayland_counts" ] || { wayland_counts="0 1"; status=1; }
  passed=$((passed + ${wayland_counts% *}))
  failed=$((failed + ${wayland_counts#* }))
  rm -f "$wayland_log"
else
  echo "Wayland stage skipped: its packages could not be installed"
fi

if [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzers"
  "$root/fuzz/run.sh" || status=1
fi

echo
echo "Summary over all runs above:"
echo "$passed passed, $failed failed"
exit $status

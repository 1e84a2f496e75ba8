#!/usr/bin/env bash
# Runs the Wayland tests one at a time (each compositor is heavy):
#   tests/wayland/run.sh [BUILD_DIR]
# Tests that cannot start their compositor here say so and count as skipped.
# Exit status: 0 when nothing failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=${1:-$here/../../build}
passed=0 failed=0 skipped=0
run() {
  local name=$1 log code=0
  shift
  log=$(mktemp)
  echo "-- $name"
  timeout -k 10 240 "$@" > "$log" 2>&1 || code=$?
  case $code in
    0) passed=$((passed + 1)); grep -E '^(PASS|  )' "$log" || true ;;
    77) skipped=$((skipped + 1)); grep '^SKIP' "$log" ;;
    *) failed=$((failed + 1)); tail -n 40 "$log"; echo "FAILED ($code): $name" ;;
  esac
  rm -f "$log"
}
for desktop in gnome kwin; do
  run "positions_$desktop" bash "$here/test_positions.sh" "$desktop"
  run "gadget_$desktop" bash "$here/test_gadget.sh" "$desktop" "$build_dir/pendolux"
done
echo "Wayland tests: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The service's units pass systemd-analyze verify, and the service's exposure
# stays at 2.0 or below: verify_units.sh SYSTEMD_ANALYZE UNIT_FOLDER BINARY
# Exits 77 (skipped) where systemd-analyze cannot run offline.
set -euo pipefail
analyze=$1
units=$2
binary=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed "s|@PENDOLUX_INPUTD_PATH@|$binary|" "$units/pendolux-inputd.service.in" > "$work/pendolux-inputd.service"
cp "$units/pendolux-inputd.socket" "$work/"
"$analyze" --version > /dev/null 2>&1 || exit 77
# verify also checks the units it pulls in; only our own units' complaints count.
if ! output=$(cd "$work" && SYSTEMD_LOG_LEVEL=warning "$analyze" verify --man=no \
    "$work/pendolux-inputd.socket" "$work/pendolux-inputd.service" 2>&1); then
  echo "$output"
  exit 1
fi
if grep -q "pendolux-inputd" <<< "$output"; then
  echo "$output"
  exit 1
fi
security=$(cd "$work" && "$analyze" security --offline=true --no-pager pendolux-inputd.service 2>&1) || true
echo "$security" | tail -3
exposure=$(sed -nE 's/.*Overall exposure level for pendolux-inputd.service: ([0-9.]+).*/\1/p' <<< "$security")
[ -n "$exposure" ] || { echo "no exposure figure"; exit 77; }
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || { echo "exposure $exposure above 2.0"; echo "$security"; exit 1; }
echo "exposure $exposure"

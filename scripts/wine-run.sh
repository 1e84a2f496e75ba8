#!/usr/bin/env bash
# Runs one Windows program under Wine, in the Wine prefix beside the Windows
# build: scripts/wine-run.sh PREFIX PROGRAM [ARGS...]. CTest uses it for every
# cross-built test. The first run creates the prefix and starts a persistent
# wineserver; later runs reuse it, so no run pays a server start.
# scripts/wine-run.sh PREFIX --stop ends that wineserver and its programs.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompts
wine_dir=/usr/lib/wine
[ -x "$wine_dir/wine64" ] || wine_dir=$(dirname "$(command -v wine64)")

if [ "${1:-}" = --stop ]; then
  "$wine_dir/wineserver" -k 2>/dev/null || true
  exit 0
fi

# The server and the programs Wine keeps running for the prefix outlive this
# run: they must not hold our standard output open, or a "$(...)" around the
# run would never end. Booting the prefix first keeps them off our streams.
if ! "$wine_dir/wineserver" -k0 2>/dev/null; then
  mkdir -p "$WINEPREFIX"
  (
    exec </dev/null >/dev/null 2>&1
    "$wine_dir/wineserver" -p60  # ends a minute after the last program
    "$wine_dir/wine64" wineboot -u
  ) || true
fi
exec "$wine_dir/wine64" "$@"

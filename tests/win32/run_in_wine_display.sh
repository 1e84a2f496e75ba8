#!/usr/bin/env bash
# Runs one Windows test program under Wine in a virtual display of its own.
#   run_in_wine_display.sh WINE_PREFIX PROGRAM [ARGS...]
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/wine_desktop.sh"
prefix=$1
shift
start_desktop
start_wine "$prefix"
code=0
"$WINE" "$@" < /dev/null || code=$?
exit $code

#!/usr/bin/env bash
# pendolux-stats.exe under Wine, with its output redirected as a script or a
# spreadsheet import takes it: the summary is the Linux build's text in UTF-8
# (no byte order mark, Windows line ends), the export the same rows, and the
# help names the Windows folders.
#   test_cli_wine.sh PENDOLUX_STATS_EXE WINE_RUN PREFIX
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1 wine_run=$2 prefix=$3
work=$(mktemp -d /tmp/pendolux-stats-wine-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
python3 -c "import sys; sys.path.insert(0, sys.argv[1]); import log_fixture; \
open(sys.argv[2], 'wb').write(log_fixture.small_log()[0])" "$here" "$work/log.dat"
stats() { (cd "$work" && "$wine_run" "$prefix" "$exe" "$@" 2> "$work/stderr"); }

stats --log log.dat summary > "$work/summary.txt" || fail "summary ended with $?"
[ "$(head -c 3 "$work/summary.txt" | od -An -tx1 | tr -d ' ')" != efbbbf ] || fail "a byte order mark in redirected output"
grep -q $'\r$' "$work/summary.txt" || fail "no Windows line ends"
tr -d '\r' < "$work/summary.txt" | cmp -s - "$here/golden/summary.txt" ||
  fail "summary differs from golden/summary.txt: $(tr -d '\r' < "$work/summary.txt" | diff - "$here/golden/summary.txt" | head)"

stats --log log.dat export --format csv --trennzeichen semikolon > "$work/export.csv" || fail "export ended with $?"
tr -d '\r' < "$work/export.csv" | cmp -s - <(tr ',' ';' < "$here/golden/export.csv") ||
  fail "the semicolon export differs from golden/export.csv with semicolons"

help=$(stats --help | tr -d '\r')
grep -qF '%LOCALAPPDATA%\Pendolux)' <<< "$help" || fail "the help does not name %LOCALAPPDATA%\\Pendolux: $help"
grep -q 'XDG\|Cache-Ordner' <<< "$help" && fail "the help names folders of another system"
grep -q -- '--trennzeichen' <<< "$help" || fail "the help does not explain --trennzeichen"

code=0
stats --log fehlt.dat summary > /dev/null || code=$?
[ "$code" = 1 ] || fail "a missing log ended with $code"
grep -q 'fehlt.dat' "$work/stderr" || fail "no message for a missing log: $(cat "$work/stderr")"
# Explorer's "Details": the version resource names the project's version.
version=$(sed -nE 's/^project\(Pendolux VERSION ([0-9.]+).*/\1/p' "$here/../../CMakeLists.txt")
python3 - "$exe" "$version" << 'PY' || fail "no version resource with $version"
import sys
data = open(sys.argv[1], 'rb').read()
for key in ('FileVersion', 'ProductVersion', 'FileDescription'):
    at = data.find(key.encode('utf-16-le') + b'\0\0')
    assert at > 0, key
    value = data[at + 2 * len(key) + 2:].lstrip(b'\0')[:80].decode('utf-16-le', 'ignore').split('\0')[0]
    assert value == sys.argv[2] if 'Version' in key else value == 'Pendolux Statistik', (key, value)
PY
echo "PASS pendolux-stats under Wine"

#!/usr/bin/env bash
# The installer under Wine, silently, in a Wine prefix of its own:
#   packaging/windows/test-installer.sh [BUILD_WIN_DIR]
# installs with /S, checks the files, the Start-menu links and the uninstall
# entry, uninstalls with /S (the user's data stay), then installs again and
# uninstalls with /S /DELETEDATA (the data go too); at last installs, starts
# the gadget in a virtual display and uninstalls while it runs: the gadget
# quits saving, nothing of the program and no autostart value is left, the
# data stay.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_win=$(cd "${1:-$root/build-win}" && pwd)
setup=$build_win/pendolux-setup.exe
[ -f "$setup" ] || { echo "FAIL: no $setup (packaging/windows/make-installer.sh makes it)" >&2; exit 1; }
version=$(sed -nE 's/^project\(Pendolux VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")

export WINEPREFIX=$build_win/wine-prefix-installer
export WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries of the host's desktop from the links.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_dir=/usr/lib/wine
[ -x "$wine_dir/wine64" ] || wine_dir=$(dirname "$(command -v wine64)")
wine() { "$wine_dir/wine64" "$@"; }
finish() { "$wine_dir/wineserver" -k 2> /dev/null || true; }
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wine wineboot -i > /dev/null 2>&1 || true
"$wine_dir/wineserver" -w

unix_path() { wine winepath -u "$1" 2> /dev/null | tr -d '\r'; }
windows_value() { wine cmd /c echo "%$1%" 2> /dev/null | tr -d '\r'; }
local_app_data=$(unix_path "$(windows_value LOCALAPPDATA)")
app_data=$(unix_path "$(windows_value APPDATA)")
[ -d "$local_app_data" ] && [ -d "$app_data" ] || fail "no AppData folders in the prefix"
install_dir=$local_app_data/Programs/Pendolux
menu="$app_data/Microsoft/Windows/Start Menu/Programs/Pendolux"
data=$local_app_data/Pendolux
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendolux'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

install() {
  wine "$setup" /S > /dev/null 2>&1 || fail "the installer ended with $?"
  "$wine_dir/wineserver" -w
}
uninstall() { # [/DELETEDATA]
  [ -f "$install_dir/uninstall.exe" ] || fail "no uninstall.exe"
  wine "$install_dir/uninstall.exe" /S "$@" > /dev/null 2>&1 || fail "the uninstaller ended with $?"
  # The uninstaller runs on from a copy of itself; wait for it.
  "$wine_dir/wineserver" -w
}
registry_value() { # KEY NAME
  wine reg query "$1" /v "$2" 2> /dev/null | tr -d '\r' | sed -nE "s/^ +$2 +REG_[A-Z_]+ +//p"
}
link_target() { # LNK: the paths named in a shell link, UTF-16 or ANSI
  python3 - "$1" << 'PY'
import re, sys
data = open(sys.argv[1], 'rb').read()
texts = re.findall(rb'(?:[\x20-\x7e]\x00){4,}', data)
names = [t.decode('utf-16-le') for t in texts] + [t.decode('latin-1') for t in re.findall(rb'[\x20-\x7e]{4,}', data)]
print('\n'.join(names))
PY
}

echo "== silent install"
install
for file in pendolux.exe uninstall.exe pendolux.installed skins/Eis.pxk skins/Nacht.pxk skins/Papier.pxk; do
  [ -f "$install_dir/$file" ] || fail "not installed: $file ($(ls -R "$install_dir" 2>&1))"
done
cmp -s "$build_win/pendolux.exe" "$install_dir/pendolux.exe" || fail "pendolux.exe differs from the build's"
# The licences of what the programs link statically go with them.
cmp -s "$here/THIRD-PARTY-NOTICES.txt" "$install_dir/THIRD-PARTY-NOTICES.txt" ||
  fail "THIRD-PARTY-NOTICES.txt not installed, or not the packaging's"
[ -f "$menu/Pendolux.lnk" ] || fail "no Start-menu link Pendolux ($(ls "$menu" 2>&1))"
grep -qi 'Programs\\Pendolux\\pendolux.exe' <<< "$(link_target "$menu/Pendolux.lnk")" || fail "Pendolux.lnk: $(link_target "$menu/Pendolux.lnk")"
if [ -f "$build_win/pendolux-stats.exe" ]; then
  [ -f "$install_dir/pendolux-stats.exe" ] || fail "pendolux-stats.exe not installed"
  [ -f "$menu/Pendolux Statistik.lnk" ] || fail "no Start-menu link Pendolux Statistik"
  grep -qi 'pendolux-stats.exe' <<< "$(link_target "$menu/Pendolux Statistik.lnk")" || fail "Pendolux Statistik.lnk"
  # Installed, it looks for log.dat in the gadget's per-user folder.
  grep -q "$version" <<< "$(wine "$install_dir/pendolux-stats.exe" --version 2> /dev/null)" || fail "pendolux-stats --version"
  searched=$(wine "$install_dir/pendolux-stats.exe" summary 2>&1 > /dev/null | tr -d '\r' || true)
  grep -qi 'AppData\\Local\\Pendolux\\log.dat' <<< "$searched" || fail "pendolux-stats looked in: $searched"
else
  echo "note: no pendolux-stats.exe in $build_win, so no statistics link"
fi
[ "$(registry_value "$uninstall_key" DisplayName)" = "Pendolux" ] || fail "uninstall entry: no DisplayName"
[ "$(registry_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "uninstall entry: version"
grep -qi 'Programs\\Pendolux\\uninstall.exe' <<< "$(registry_value "$uninstall_key" UninstallString)" ||
  fail "uninstall entry: UninstallString $(registry_value "$uninstall_key" UninstallString)"
grep -q '/S$' <<< "$(registry_value "$uninstall_key" QuietUninstallString)" || fail "uninstall entry: QuietUninstallString"
# A per-user install: nothing under the machine's keys.
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pendolux' > /dev/null 2>&1 &&
  fail "an uninstall entry for the whole machine"

echo "== silent uninstall keeps the user's data"
mkdir -p "$data/skins"
printf 'record' > "$data/config.dat"
printf 'mine' > "$data/skins/Eigen.pxk"
install_windows_dir=$(wine winepath -w "$install_dir" 2> /dev/null | tr -d '\r')
wine reg add "$run_key" /v Pendolux /t REG_SZ /d "$install_windows_dir\\pendolux.exe" /f > /dev/null 2>&1
uninstall
[ ! -e "$install_dir" ] || fail "left behind: $(ls -R "$install_dir")"
[ ! -e "$menu" ] || fail "Start-menu folder left behind"
wine reg query "$uninstall_key" > /dev/null 2>&1 && fail "uninstall entry left behind"
[ -z "$(registry_value "$run_key" Pendolux)" ] || fail "autostart value left behind"
[ "$(cat "$data/config.dat")" = "record" ] && [ -f "$data/skins/Eigen.pxk" ] || fail "the user's data were removed"

echo "== silent uninstall with /DELETEDATA removes them"
install
uninstall /DELETEDATA
[ ! -e "$install_dir" ] || fail "left behind after the second uninstall"
[ ! -e "$data" ] || fail "the data folder stayed despite /DELETEDATA"
echo "== uninstall while the gadget runs"
install
source "$root/tests/e2e/lib.sh"
trap 'finish; cleanup_e2e' EXIT
SANDBOX=
start_desktop
mkdir -p "$data"
SANDBOX=$data write_config window=590,462 on_top=1 distance=1000
touch -d '2000-01-01' "$data/config.dat"
machine_run_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Run'
wine reg add "$machine_run_key" /v Pendolux /t REG_SZ /d "$install_windows_dir\\pendolux.exe" /f > /dev/null 2>&1
wine reg add "$run_key" /v Pendolux /t REG_SZ /d "$install_windows_dir\\pendolux.exe" /f > /dev/null 2>&1
[ -n "$(registry_value "$machine_run_key" Pendolux)" ] || fail "could not set the machine's autostart value"
(cd / && exec "$wine_dir/wine64" "$install_dir/pendolux.exe") < /dev/null > /dev/null 2>&1 &
gadget=$!
E2E_PIDS+=("$gadget")
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Pendolux$' > /dev/null 2>&1 && break
  sleep 0.2
done
xdotool search --onlyvisible --name '^Pendolux$' > /dev/null 2>&1 || fail "the installed gadget shows no tile"
# Some distance to save at the end.
for step in 100 300 500 700 900; do xdotool mousemove "$step" "$step"; sleep 0.1; done
sleep 1
wine "$install_dir/uninstall.exe" /S > /dev/null 2>&1 || fail "the uninstaller ended with $?"
"$wine_dir/wineserver" -w
code=0
wait "$gadget" || code=$?
[ "$code" = 0 ] || fail "the gadget ended with $code when the uninstaller closed it"
[ ! -e "$install_dir" ] || fail "left behind while running: $(ls -R "$install_dir")"
[ -z "$(registry_value "$run_key" Pendolux)" ] || fail "the user's autostart value was left behind"
[ -z "$(registry_value "$machine_run_key" Pendolux)" ] || fail "the machine's autostart value was left behind"
[ -f "$data/config.dat" ] || fail "the user's data were removed"
[ "$(stat -c %Y "$data/config.dat")" -gt 946684800 ] || fail "the gadget did not save when it was closed"
echo "PASS installer"

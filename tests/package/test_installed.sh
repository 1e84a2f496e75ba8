#!/usr/bin/env bash
# The gadget installed from the package, as an ordinary user meets it: the
# package unpacked into a throw-away root that cannot be written, the machine's
# autostart folder closed, a fresh home. In a private mount namespace, so
# nothing of the machine itself is touched. Checks that the files go to the
# per-user data folder, that "Automatisch mit Windows starten" writes the
# user's autostart entry, and that "Skin laden" offers and applies the skins
# from /usr/share/pendolux/skins.
#   test_installed.sh DEB
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != "--inside" ]; then
  deb=$1
  [ -f "$deb" ] || { echo "FAIL: no package $deb (scripts/package.sh makes it)" >&2; exit 1; }
  if [ "$(id -u)" -ne 0 ] || ! unshare -m --propagation private true 2> /dev/null; then
    echo "SKIP: needs root and mount namespaces"
    exit 77
  fi
  work=$(mktemp -d /tmp/pendolux-installed-XXXXXX)
  chmod 755 "$work"
  code=0
  unshare -m --propagation private bash "$0" --inside "$deb" "$work" || code=$?
  rm -rf "$work"
  exit $code
fi

deb=$2
work=$3
root=$work/root
mkdir -p "$root" "$work/home" "$work/system-autostart"
dpkg -x "$deb" "$root"
# Installed where only root writes, as /usr is: read-only even for root here.
mount --bind "$root" "$root"
mount -o remount,bind,ro "$root"
# The machine-wide autostart folder is not the user's to write.
if [ -d /etc/xdg/autostart ]; then
  mount --bind "$work/system-autostart" /etc/xdg/autostart
  mount -o remount,bind,ro /etc/xdg/autostart
fi
# A fresh home where the password database says it is.
home=$(getent passwd "$(id -u)" | cut -d: -f6)
mount --bind "$work/home" "$home"
export HOME=$home
unset XDG_DATA_HOME XDG_CONFIG_HOME
data=$HOME/.local/share/pendolux

source "$here/../e2e/lib.sh"
SANDBOX=$data  # where lib.sh's config readers look
start_desktop

menu_item() { # N: the N-th item of the tray menu, picked with the keyboard
  local pos keys=()
  pos=$(tray_icon_position) || fail "no tray icon"
  # shellcheck disable=SC2086
  xdotool mousemove $pos click 3
  sleep 0.7
  for _ in $(seq "$1"); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}
click_in() { # WINDOW X Y: a left click at inner coordinates of the window
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}
wait_until_gone() { # NAME WHAT
  for _ in $(seq 50); do
    wait_for_window "$1" 0 > /dev/null || return 0
    sleep 0.1
  done
  fail "$2 stayed open"
}

(cd / && exec "$root/usr/bin/pendolux") > "$work/stdout.log" 2> "$work/stderr.log" &
GADGET_PID=$!
E2E_PIDS+=("$GADGET_PID")
answer_first_start
dialog=$(wait_for_window '^Einstellungen$' 10) || fail "no settings dialog after the first start"
[ -s "$data/config.dat" ] || fail "no config.dat in the per-user folder $data: $(ls -la "$data" 2>&1)"
xdotool windowactivate --sync "$dialog" 2> /dev/null || true
click_in "$dialog" 105 40   # "Automatisch mit Windows starten"
click_in "$dialog" 150 218  # "Anwenden"
wait_until_gone '^Einstellungen$' "the settings dialog"
for _ in $(seq 50); do [ "$(config_int 339 1)" = "1" ] && break; sleep 0.1; done
[ "$(config_int 339 1)" = "1" ] || fail "autostart not stored in config.dat"

entry=$HOME/.config/autostart/Pendolux.desktop
[ -f "$entry" ] || fail "no autostart entry in $HOME/.config/autostart"
grep -qx "Exec=$root/usr/bin/pendolux" "$entry" || fail "autostart entry: $(cat "$entry")"
[ -z "$(ls -A "$work/system-autostart")" ] || fail "something was written into the machine's autostart folder"
[ -d "$data/skins" ] || fail "no skins folder in $data"

# "Skin laden": Standard, then the three skins from /usr/share/pendolux/skins;
# the last one applied, loaded from there.
menu_item 2
chooser=$(wait_for_window '^Skin laden$' 10) || fail "no skin chooser"
click_in "$chooser" 40 10
xdotool key Down Down Down
sleep 0.5
click_in "$chooser" 150 114  # "Anwenden"
wait_until_gone '^Skin laden$' "the skin chooser"
python3 - "$data" "$root/usr/share/pendolux/skins" << 'PY' || fail "the applied skin is not one of the package's"
import glob, os, sys
data, skins = sys.argv[1], sys.argv[2]
record = open(os.path.join(data, 'config.dat'), 'rb').read()
scratch = os.path.join(data, 'tmp.dat')
assert record[12:267].split(b'\0')[0].decode() == scratch, record[12:267]
applied = [f for f in glob.glob(skins + '/*.pxk') if open(f, 'rb').read()[8:20] == record[0:12]]
assert len(applied) == 1, 'colours %r match %d skins' % (record[0:12], len(applied))
skin = open(applied[0], 'rb').read()
assert open(scratch, 'rb').read() == skin[20:], 'tmp.dat is not the picture of ' + applied[0]
print('applied', os.path.basename(applied[0]))
PY

quit_gadget || fail "Beenden ended with exit code $?"
[ -z "$(find "$root" -newer "$deb" -not -type d)" ] || fail "files changed in the installed tree"
ls "$data"
echo "PASS installed"

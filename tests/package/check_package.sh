#!/usr/bin/env bash
# The Debian package as a user and the archive see it:
#   check_package.sh DEB VERSION
# its control data and file list, lintian without errors, the desktop entries
# and the AppStream data through their validators, the layout unpacked into a
# throw-away root (dpkg -x), and the unpacked gadget answering --version.
set -euo pipefail
deb=$1
version=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
app_id=io.github.pendolux.pendolux
stats_id=$app_id.statistik
[ -f "$deb" ] || fail "no package $deb (scripts/package.sh makes it)"
[ "$(basename "$deb")" = "pendolux_${version}_amd64.deb" ] || fail "package named $(basename "$deb")"
root=$(mktemp -d /tmp/pendolux-package-XXXXXX)
trap 'rm -rf "$root"' EXIT

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package) $(field Version) $(field Architecture)" = "pendolux $version amd64" ] ||
  fail "control: $(field Package) $(field Version) $(field Architecture)"
# dpkg-shlibdeps found the libraries the binaries link.
depends=$(field Depends | sed 's/ ([^)]*)//g; s/, /\n/g')
for library in libc6 libpng16-16 libqt6widgets6 libx11-6 libxi6 libstdc++6; do
  grep -qxF "$library" <<< "$depends" || fail "Depends lacks $library: $(field Depends)"
done

# Every file where it belongs, owned by root, with the usual modes.
listing=$(dpkg-deb -c "$deb")
expected=(
  "-rwxr-xr-x ./usr/bin/pendolux"
  "-rwxr-xr-x ./usr/bin/pendolux-stats"
  "-rw-r--r-- ./usr/share/applications/$app_id.desktop"
  "-rw-r--r-- ./usr/share/applications/$stats_id.desktop"
  "-rw-r--r-- ./usr/share/doc/pendolux/copyright"
  "-rw-r--r-- ./usr/share/doc/pendolux/changelog.gz"
  "-rw-r--r-- ./usr/share/man/man1/pendolux.1.gz"
  "-rw-r--r-- ./usr/share/man/man1/pendolux-stats.1.gz"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("-rw-r--r-- ./usr/share/icons/hicolor/${size}x${size}/apps/pendolux.png")
done
for skin in Eis Nacht Papier; do expected+=("-rw-r--r-- ./usr/share/pendolux/skins/$skin.pxk"); done
extension=./usr/share/gnome-shell/extensions/pendolux-pointer@pendolux.github.io
for file in metadata.json extension.js extension/__init__.js; do expected+=("-rw-r--r-- $extension/$file"); done
for file in metadata.json contents/code/main.js; do
  expected+=("-rw-r--r-- ./usr/share/kwin/scripts/pendolux-pointer/$file")
done
# The input service: its program, man page and units (socket-activated).
expected+=("-rwxr-xr-x ./usr/libexec/pendolux-inputd" "-rw-r--r-- ./usr/share/man/man8/pendolux-inputd.8.gz")
for unit in pendolux-inputd.service pendolux-inputd.socket; do
  expected+=("-rw-r--r-- ./usr/lib/systemd/system/$unit")
done
for entry in "${expected[@]}"; do
  mode=${entry%% *}
  path=${entry#* }
  grep -qE "^$mode root/root +[0-9]+ [0-9-]+ [0-9:]+ ${path//./\\.}\$" <<< "$listing" ||
    fail "not in the package as $mode root/root: $path"
done
metainfo=./usr/share/metainfo/$app_id.metainfo.xml
grep -qE "^-rw-r--r-- root/root +[0-9]+ [0-9-]+ [0-9:]+ ${metainfo//./\\.}\$" <<< "$listing" || fail "no AppStream file $metainfo"
others=$(grep -vE '^d' <<< "$listing" | grep -cvE "metainfo|$(printf '%s|' "${expected[@]#* }" | sed 's/|$//; s/\./\\./g')" || true)
[ "$others" -eq 0 ] || fail "unexpected files in the package: $listing"

# Installing enables and starts the socket; removing stops it, purging forgets it.
for script in postinst prerm postrm; do
  dpkg-deb -I "$deb" "$script" | grep -q 'pendolux-inputd.socket' || fail "$script does not handle the input service's socket"
done

echo "== lintian"
lintian --fail-on error --display-level ">=warning" "$deb" 2>&1 | grep -v 'running with root privileges' ||
  [ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian found errors"

dpkg -x "$deb" "$root"
echo "== desktop-file-validate, appstreamcli validate"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" \
  "$root/usr/share/applications/$stats_id.desktop" || fail "desktop entries do not validate"
appstreamcli validate --pedantic --no-net "$root/${metainfo#./}" || fail "the AppStream data does not validate"
grep -q '<project_license>MIT</project_license>' "$root/${metainfo#./}" || fail "AppStream data names no MIT licence"
grep -q 'https://github.com/pendolux/pendolux' "$root/${metainfo#./}" || fail "AppStream data lacks the project's home"
! grep -q 'example\.' "$root/${metainfo#./}" || fail "AppStream data still holds a placeholder address"

# The menu entries start the installed programs by name, with the installed icon.
grep -qx 'Exec=pendolux' "$root/usr/share/applications/$app_id.desktop" || fail "gadget entry Exec"
grep -qx 'Exec=pendolux-stats report --open' "$root/usr/share/applications/$stats_id.desktop" ||
  fail "statistics entry Exec"
grep -qx 'Categories=Utility;' "$root/usr/share/applications/$app_id.desktop" || fail "gadget entry Categories"
for entry in "$app_id" "$stats_id"; do
  grep -qx 'Icon=pendolux' "$root/usr/share/applications/$entry.desktop" || fail "$entry: Icon"
done
grep -q "<release version=\"$version\"" "$root/${metainfo#./}" || fail "AppStream release is not $version"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$root/${metainfo#./}" ||
  fail "AppStream data does not launch $app_id.desktop"
# The licence as Debian reads it: machine-readable, MIT (Expat) for the
# project, Chart.js's notice kept.
copyright=$root/usr/share/doc/pendolux/copyright
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" &&
  grep -qx 'License: Expat' "$copyright" && grep -q 'Chart.js Contributors' "$copyright" &&
  ! grep -qi 'all rights reserved' "$copyright" || fail "copyright file: $(head -n 12 "$copyright")"

# Icons: PNG pictures of the size their folder names.
for size in 16 22 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/pendolux.png
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || fail "icon $icon is $(identify "$icon")"
done
# Skins: a 20-byte header announcing the PNG that follows, and the pad byte.
for skin in "$root"/usr/share/pendolux/skins/*.pxk; do
  python3 - "$skin" << 'PY' || fail "$skin is not a skin file"
import struct, sys
data = open(sys.argv[1], 'rb').read()
size = struct.unpack_from('<d', data, 0)[0]
assert size == len(data) - 21 and data[20:28] == b'\x89PNG\r\n\x1a\n' and data[-1] == 0, sys.argv[1]
PY
done

# The gadget answers --version without a display; other arguments change nothing.
out=$(env -u DISPLAY "$root/usr/bin/pendolux" --version) || fail "pendolux --version failed"
[ "$out" = "Pendolux $version" ] || fail "pendolux --version printed '$out'"
out=$(env -u DISPLAY "$root/usr/bin/pendolux-stats" --version) || fail "pendolux-stats --version failed"
grep -q "$version" <<< "$out" || fail "pendolux-stats --version printed '$out'"
code=0
env -u DISPLAY "$root/usr/bin/pendolux" --something 2> "$root/stderr" || code=$?
[ "$code" -eq 1 ] && grep -q 'Keine Anzeige' "$root/stderr" || fail "pendolux --something: $code $(cat "$root/stderr")"
echo "PASS package $(basename "$deb")"

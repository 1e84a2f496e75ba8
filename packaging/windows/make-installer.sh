#!/usr/bin/env bash
# Makes the Windows installer BUILD_WIN_DIR/pendolux-setup.exe with NSIS from
# the cross-built programs in BUILD_WIN_DIR and the skins that come with the
# program (made by the native build's package_assets):
#   packaging/windows/make-installer.sh [BUILD_WIN_DIR] [NATIVE_BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_win=$(cd "${1:-$root/build-win}" && pwd)
native=${2:-$root/build}

if ! command -v makensis > /dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends nsis
fi
[ -f "$build_win/pendolux.exe" ] || { echo "no $build_win/pendolux.exe: scripts/build-windows.sh first" >&2; exit 1; }

# The skins are made by a host program, so by the native build.
if [ ! -f "$native/CMakeCache.txt" ]; then
  mkdir -p "$native"
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo > "$native.configure.log" 2>&1 ||
    { cat "$native.configure.log"; exit 1; }
fi
cmake --build "$native" -j "$(nproc)" --target package_assets > /dev/null

version=$(sed -nE 's/^project\(Pendolux VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
program_dir=$(mktemp -d)
trap 'rm -rf "$program_dir"' EXIT
cp "$build_win/pendolux.exe" "$program_dir/"
[ -f "$build_win/pendolux-stats.exe" ] && cp "$build_win/pendolux-stats.exe" "$program_dir/"
[ -f "$root/src/gui/win32/LIESMICH.txt" ] && cp "$root/src/gui/win32/LIESMICH.txt" "$program_dir/"
cp "$here/THIRD-PARTY-NOTICES.txt" "$program_dir/"
licence=()
if [ -f "$root/LICENSE" ]; then
  cp "$root/LICENSE" "$program_dir/LICENSE.txt"
  licence=(-DLICENSE="$program_dir/LICENSE.txt")
fi
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DPROGRAM_DIR="$program_dir" "${licence[@]}" \
  -DSKINS_DIR="$native/package-assets/skins" -DICON="$root/assets/tray_icon.ico" \
  -DOUTFILE="$build_win/pendolux-setup.exe" "$here/pendolux.nsi"
echo "$build_win/pendolux-setup.exe"

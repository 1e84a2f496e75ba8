#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Skips apt entirely when everything is already there.
#   install-deps.sh --wayland   only what the Wayland tests add (two whole
#                               desktops' compositors: large, so on demand)
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3
  qt6-base-dev qt6-translations-l10n libqt6svg6 libgl-dev
  libpng-dev zlib1g-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxi-dev libxrandr-dev libxtst-dev
  libsystemd-dev qt6-wayland dbus-daemon systemd
  libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb icewm xdotool x11-utils x11-xserver-utils imagemagick fonts-liberation
  libsm-dev libice-dev
  # A fake logind and screen saver on private buses, for the lock test.
  python3-dbusmock
  xserver-xorg-core xserver-xorg-video-dummy
  chromium desktop-file-utils
  dpkg-dev lintian appstream nsis
  # The input service and its client.
  libevdev-dev libsystemd-dev libxkbcommon-dev libxkbcommon-x11-dev systemd xkb-data
)
# npm fetches the report's browser libraries; a Node.js that brings its own npm is kept.
command -v npm > /dev/null 2>&1 || packages+=(nodejs npm)
if [ "${1:-}" = --wayland ]; then
  packages=(
    gnome-shell dconf-cli kwin-wayland xwayland plasma-wayland-protocols libwayland-dev foot
    python3-dbus python3-gi qt6-wayland dbus iproute2 libkf5config-bin
  )
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

[ "${1:-}" = --wayland ] || "$(dirname "$0")/install-web-deps.sh"

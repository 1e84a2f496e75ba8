#!/usr/bin/env bash
# Writes packaging/windows/THIRD-PARTY-NOTICES.txt: the copyright and licence
# texts of what the Windows programs link statically, taken from the Debian
# packages the cross build uses, and libpng's own LICENSE from the source
# package the cross build compiled (Debian's copyright file for libpng quotes
# an older wording). Run it again after those packages change.
#   packaging/windows/make-notices.sh [BUILD_WIN_DIR [OUTPUT]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build_win=${1:-$root/build-win}
out=${2:-$here/THIRD-PARTY-NOTICES.txt}
libpng_licence=$(find "$build_win/deps/apt/source" -maxdepth 2 -path '*/libpng1.6-*/LICENSE' 2> /dev/null | head -n1)
[ -n "$libpng_licence" ] || { echo "no libpng source in $build_win: scripts/build-windows.sh first" >&2; exit 1; }

# Heading | what of it is linked | Debian package whose copyright file tells
parts=(
  "libpng|reading and writing PNG pictures (skins), built from Debian's libpng1.6 source package|libpng16-16"
  "zlib|compression for libpng|libz-mingw-w64"
  "MinGW-w64 runtime and winpthreads|the C runtime start-up code and POSIX threads|mingw-w64-x86-64-dev"
  "GCC runtime libraries (libstdc++, libgcc)|the C++ standard library and the compiler's support code, under the GCC Runtime Library Exception|gcc-mingw-w64-base"
)

{
  printf '\xef\xbb\xbf'
  echo "Pendolux for Windows: third-party notices"
  echo "========================================="
  echo
  echo "pendolux.exe and pendolux-stats.exe contain parts of the following software,"
  echo "linked into the programs. Their copyright notices and licences follow, as"
  echo "Debian ships them with the packages the programs were built from."
  echo
  echo "pendolux.exe und pendolux-stats.exe enthalten Teile der folgenden Software."
  echo "Deren Urheberrechtsvermerke und Lizenzen stehen unten im englischen Original."
  for part in "${parts[@]}"; do
    IFS='|' read -r heading what package <<< "$part"
    copyright=/usr/share/doc/$package/copyright
    [ -f "$copyright" ] || { echo "no $copyright: install $package" >&2; exit 1; }
    echo
    echo
    echo "$heading"
    echo "$heading" | sed 's/./-/g'
    echo "Used for: $what."
    echo "Source: the Debian package $package, $(dpkg-query -W -f='version ${Version}' "$package" 2>/dev/null || echo "version unknown")."
    echo
    if [ "$heading" = libpng ]; then
      echo "The licence as libpng $(basename "$(dirname "$libpng_licence")" | sed 's/^libpng1.6-//') states it in its LICENSE file:"
      echo
      cat "$libpng_licence"
      echo
      echo "Debian's copyright file for the package:"
      echo
    fi
    cat "$copyright"
  done
} > "$out.tmp"
mv "$out.tmp" "$out"
echo "$out"

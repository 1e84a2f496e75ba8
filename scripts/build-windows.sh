#!/usr/bin/env bash
# Cross-builds the core, the Win32 platform layer and their tests for 64-bit
# Windows into build-win/, with mingw-w64 (posix threads) and static runtimes:
# no program needs a DLL beyond the system's. libpng is built from Debian's
# own libpng1.6 source package, GoogleTest from /usr/src/googletest.
# Then `ctest --test-dir build-win` runs the tests under Wine.
#   scripts/build-windows.sh [BUILD_DIR] [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build-win}
[ $# -gt 0 ] && shift
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
deps=$build_dir/deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64.cmake
jobs=$(nproc)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

packages=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 libz-mingw-w64-dev googletest cmake dpkg-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# libpng for mingw, from the source package of the Debian release this
# machine runs. The source entries are derived from the machine's own apt
# sources and kept in the build folder, apart from the system's apt state.
build_libpng() {
  local apt=$deps/apt
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/source"
  : > "$apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list > "$apt/sources.list"
  fi
  for file in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    case $file in
      *.sources) sed -E 's/^Types:.*/Types: deb-src/' "$file" > "$apt/sources.list.d/$(basename "$file")" ;;
      *.list) sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$file" > "$apt/sources.list.d/$(basename "$file")" ;;
    esac
  done
  local apt_options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                     -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get -q "${apt_options[@]}" update > "$apt/update.log" 2>&1 || { cat "$apt/update.log"; return 1; }
  # The newest version first; a mirror may lack the files of one of them.
  local versions version fetched=
  versions=$(apt-cache "${apt_options[@]}" showsrc libpng1.6 | sed -nE 's/^Version: //p' | sort -Vru)
  for version in "" $versions; do
    (cd "$apt/source" && apt-get -q "${apt_options[@]}" source "libpng1.6${version:+=$version}") \
      > "$apt/source.log" 2>&1 && { fetched=yes; break; }
    rm -rf "${apt:?}/source/"*
  done
  [ -n "$fetched" ] || { cat "$apt/source.log"; echo "libpng1.6 source package not available" >&2; return 1; }
  local source
  source=$(find "$apt/source" -mindepth 1 -maxdepth 1 -type d -name 'libpng1.6-*' | head -n1)
  cmake -S "$source" -B "$deps/libpng-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_FRAMEWORK=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON > "$deps/libpng.configure.log" 2>&1 ||
    { cat "$deps/libpng.configure.log"; return 1; }
  cmake --build "$deps/libpng-build" -j "$jobs" --target install > "$deps/libpng.build.log" 2>&1 ||
    { cat "$deps/libpng.build.log"; return 1; }
}

build_googletest() {
  cmake -S /usr/src/googletest -B "$deps/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF \
    -Dgtest_disable_pthreads=OFF > "$deps/googletest.configure.log" 2>&1 ||
    { cat "$deps/googletest.configure.log"; return 1; }
  cmake --build "$deps/googletest-build" -j "$jobs" --target install > "$deps/googletest.build.log" 2>&1 ||
    { cat "$deps/googletest.build.log"; return 1; }
}

mkdir -p "$deps"
# Each dependency is built once per build folder.
if [ ! -f "$prefix/lib/libpng.a" ] && [ ! -f "$prefix/lib/libpng16.a" ]; then
  echo "== libpng for Windows (Debian source package)"
  build_libpng
fi
if [ ! -f "$prefix/lib/libgtest.a" ]; then
  echo "== GoogleTest for Windows"
  build_googletest
fi

echo "== Pendolux for Windows"
cmake -S "$root" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DPENDOLUX_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_BUILD_GUI=OFF "$@" > "$build_dir.configure.log" 2>&1 ||
  { cat "$build_dir.configure.log"; exit 1; }
cmake --build "$build_dir" -j "$jobs"

# Every program must start on a bare Windows: only the system's own DLLs.
system_dlls='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|oleaut32|msvcrt|ws2_32|winmm|shlwapi|uxtheme|version|imm32|wtsapi32)\.dll$'
bad=0
while IFS= read -r -d '' program; do
  while IFS= read -r dll; do
    if ! grep -qiE "$system_dlls" <<< "$dll"; then
      echo "$program needs $dll" >&2
      bad=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/.*DLL Name: //p')
done < <(find "$build_dir" -name '*.exe' -not -path "$deps/*" -not -path "$build_dir/wine-prefix*" -print0)
[ "$bad" -eq 0 ] || { echo "Windows programs need DLLs beyond the system's" >&2; exit 1; }

# The per-user installer beside the portable zip.
"$root/packaging/windows/make-installer.sh" "$build_dir"

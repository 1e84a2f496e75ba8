#!/usr/bin/env bash
# Builds the Debian package BUILD_DIR/pendolux_<version>_amd64.deb with CPack:
#   scripts/package.sh [BUILD_DIR]        (default build/)
# Configures BUILD_DIR when needed and builds only what the package holds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:-$root/build}
"$root/scripts/install-deps.sh"
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)
# A build folder configured before keeps its options.
build_type=()
[ -f "$build_dir/CMakeCache.txt" ] || build_type=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
cmake -S "$root" -B "$build_dir" "${build_type[@]}" > "$build_dir.configure.log" 2>&1 ||
  { cat "$build_dir.configure.log"; exit 1; }
targets=(pendolux pendolux-stats package_assets package_docs)
# The input service, where this build has it.
grep -q '^PENDOLUX_BUILD_INPUTD:BOOL=ON' "$build_dir/CMakeCache.txt" && targets+=(pendolux-inputd package_inputd_docs)
cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"
version=$(sed -nE 's/^set\(CPACK_PACKAGE_VERSION "([^"]*)"\)/\1/p' "$build_dir/CPackConfig.cmake")
deb=$build_dir/pendolux_${version}_amd64.deb
rm -f "$deb"
(cd "$build_dir" && cpack -G DEB --config CPackConfig.cmake > "$build_dir/cpack.log" 2>&1) ||
  { cat "$build_dir/cpack.log"; exit 1; }
[ -f "$deb" ] || { cat "$build_dir/cpack.log"; echo "CPack made no $deb" >&2; exit 1; }
echo "$deb"

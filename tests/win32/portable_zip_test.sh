#!/usr/bin/env bash
# The portable zip holds the programs, the read-me, the licence and the
# notices of what the programs link statically, each licence among them.
#   tests/win32/portable_zip_test.sh ZIP [pendolux-stats.exe]...
set -euo pipefail
zip=$1
shift
python3 - "$zip" "$@" << 'PY'
import sys, zipfile
zip_path, extra = sys.argv[1], sys.argv[2:]
with zipfile.ZipFile(zip_path) as z:
    names = set(z.namelist())
    wanted = {"pendolux.exe", "LIESMICH.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", *extra}
    missing = sorted(wanted - names)
    if missing:
        sys.exit(f"FAIL: {zip_path} lacks {', '.join(missing)} (has {', '.join(sorted(names))})")
    notices = z.read("THIRD-PARTY-NOTICES.txt").decode("utf-8-sig")
# Each statically linked part, by a line its own licence text has.
licences = {
    "libpng": "PNG Reference Library License version 2",
    "zlib": "Jean-loup Gailly and Mark Adler",
    "MinGW-w64 runtime": "ZPL-2.1",
    "winpthreads": "mingw-w64-libraries/winpthreads",
    "libstdc++ and libgcc": "GCC RUNTIME LIBRARY EXCEPTION",
}
absent = [part for part, text in licences.items() if text not in notices]
if absent:
    sys.exit(f"FAIL: THIRD-PARTY-NOTICES.txt lacks the licence of {', '.join(absent)}")
print(f"{zip_path}: {len(names)} files, notices for {len(licences)} linked parts")
PY

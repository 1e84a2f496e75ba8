#!/usr/bin/env bash
# Fetches the pinned browser libraries that pendolux-stats embeds into its HTML
# report (web/package.json, web/package-lock.json) into web/node_modules.
# Skips npm when the installed tree already matches the lock file.
set -euo pipefail
web=$(cd "$(dirname "$0")/../web" && pwd)
stamp="$web/node_modules/.package-lock.json"
if [ -f "$stamp" ] && [ "$stamp" -nt "$web/package-lock.json" ] &&
   [ -f "$web/node_modules/chart.js/dist/chart.umd.min.js" ]; then
  exit 0
fi
echo "Installing the report's browser libraries (npm ci in web/)"
(cd "$web" && npm ci --no-audit --no-fund --ignore-scripts)

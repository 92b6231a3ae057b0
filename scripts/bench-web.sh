#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the web page in each browser engine the tests run it in
# (Chromium, Firefox ESR, WebKitGTK; bench/web/page_timing.py): start-up to
# the first painted window beside a static page of the same layout, and
# keystroke to painted results. A benchmark, not a test: it prints figures
# and their goals; an engine that is not installed is left out, named.
# Optional arguments: rounds (default 30), then engines (default all three).
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(bash scripts/build-web.sh)
source scripts/lib/npm-tools.sh
npm_tools build-web/npm axe-core@4 puppeteer-core@24 >&2 || true
python=$(command -v /usr/bin/python3 || command -v python3)
rounds=${1:-30}
shift || true
engines=("$@")
[ ${#engines[@]} -gt 0 ] || engines=(chromium firefox webkit)
for engine in "${engines[@]}"; do
  echo "== $engine"
  DIZI_WEB_ENGINE=$engine DIZI_NPM_MODULES=$PWD/build-web/npm/node_modules \
    "$python" bench/web/page_timing.py "$page" "$rounds" || [ $? -eq 77 ]
done

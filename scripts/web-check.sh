#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web program, checked in a real browser: the npm tools of the browser
# tests, which CMake cannot fetch, then the "web" workflow (CMakePresets.json):
# the page build-web/dizidozivuzude.html and the browser tests (tests/web/)
# in headless Chromium. axe-core, the accessibility check, comes from npm
# into build-web/npm (once; its test skips, naming it, where npm cannot
# fetch it). Exits with 77 (skipped) where emscripten or node is missing.
# scripts/test.sh runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
source scripts/lib/tools.sh
skip_unless_installed web em++:emscripten node:nodejs

axe=$PWD/build-web/npm/node_modules/axe-core/axe.min.js
if [ ! -f "$axe" ] && command -v npm >/dev/null; then
  npm install --prefix build-web/npm --no-audit --no-fund --no-save --loglevel=error axe-core@4 >/dev/null ||
    echo "axe-core could not be installed from npm; its test skips"
fi

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset web
ls -l build-web/dizidozivuzude.html
echo "gzipped: $(gzip -9c build-web/dizidozivuzude.html | wc -c) bytes"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web program, checked in a real browser: builds the page
# (build-web/dizidozivuzude.html) and runs the browser tests (tests/web/)
# in headless Chromium with ctest. axe-core, the accessibility check, comes
# from npm into build-web/npm (once; its test skips, naming it, where npm
# cannot fetch it). Exits with 77 (skipped) where emscripten or node is
# missing.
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

# Checks, so warnings fail them as they fail scripts/test.sh.
cmake -S app/web -B build-web -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/wasm32-emscripten.cmake" -DBUILD_TESTING=ON -DDIZI_WARNINGS_AS_ERRORS=ON -DDIZI_AXE="$axe" >/dev/null
cmake --build build-web -j"$(nproc)"
ls -l build-web/dizidozivuzude.html
echo "gzipped: $(gzip -9c build-web/dizidozivuzude.html | wc -c) bytes"
ctest --test-dir build-web -j"$(nproc)" --output-on-failure

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web program, checked in real browsers: builds the page
# (build-web/dizidozivuzude.html) and runs the browser tests (tests/web/)
# with ctest, each in headless Chromium, Firefox ESR and WebKitGTK. The npm
# packages they need (puppeteer-core, which drives Firefox, and axe-core,
# the accessibility check) come from npm into build-web/npm, once; where
# npm cannot fetch them, the tests that need them skip, naming them. Exits
# with 77 (skipped) where emscripten or node is missing.
# scripts/test.sh runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
source scripts/lib/tools.sh
skip_unless_installed web em++:emscripten node:nodejs

# puppeteer-core 24 runs on Node 20.
source scripts/lib/npm-tools.sh
npm_modules=$PWD/build-web/npm/node_modules
npm_tools build-web/npm axe-core@4 puppeteer-core@24 || echo "the tests that need them skip"

# Checks, so warnings fail them as they fail scripts/test.sh.
cmake -S app/web -B build-web -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/wasm32-emscripten.cmake" -DBUILD_TESTING=ON -DDIZI_WARNINGS_AS_ERRORS=ON -DDIZI_NPM_MODULES="$npm_modules" >/dev/null
cmake --build build-web -j"$(nproc)"
ls -l build-web/dizidozivuzude.html
echo "gzipped: $(gzip -9c build-web/dizidozivuzude.html | wc -c) bytes"
ctest --test-dir build-web -j"$(nproc)" --output-on-failure

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web program, checked in real browsers: the npm tools of the browser
# tests, which CMake cannot fetch (puppeteer-core, which drives Firefox, and
# axe-core, the accessibility check, into build-web/npm, once; where npm
# cannot fetch them, the tests that need them skip, naming them), then the
# "web" workflow (CMakePresets.json): the page build-web/dizidozivuzude.html
# and the browser tests (tests/web/), each in headless Chromium, Firefox ESR
# and WebKitGTK. Exits with 77 (skipped) where emscripten or node is missing.
# scripts/test.sh runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web
source scripts/lib/tools.sh
skip_unless_installed web em++:emscripten node:nodejs

# puppeteer-core 24 runs on Node 20.
source scripts/lib/npm-tools.sh
npm_tools build-web/npm axe-core@4 puppeteer-core@24 || echo "the tests that need them skip"

export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset web
ls -l build-web/dizidozivuzude.html
echo "gzipped: $(gzip -9c build-web/dizidozivuzude.html | wc -c) bytes"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the web page in headless Chromium (bench/web/page_timing.py):
# start-up to the first painted window beside a static page of the same
# layout, and keystroke to painted results. A benchmark, not a test: it
# prints figures and their goals. Optional argument: rounds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(bash scripts/build-web.sh)
python=$(command -v /usr/bin/python3 || command -v python3)
"$python" bench/web/page_timing.py "$page" "${1:-30}"

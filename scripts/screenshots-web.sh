#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page and takes its two pictures for the README:
# docs/web-desktop.png and docs/web-phone.png (scripts/screenshots-web.py).
set -euo pipefail
cd "$(dirname "$0")/.."
page=$(bash scripts/build-web.sh)
python=$(command -v /usr/bin/python3 || command -v python3)
"$python" scripts/screenshots-web.py "$page" docs

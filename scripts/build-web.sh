#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web program, one self-contained page: build-web/dizidozivuzude.html
# (emscripten from Debian; scripts/install-deps.sh web installs it), and the
# site for hosting it as an installable offline app: build-web/site/
# (CMake preset "web"). Prints the page's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web >&2
cmake --preset web >/dev/null
cmake --build --preset web -j2 >&2
echo "$PWD/build-web/dizidozivuzude.html"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Creates the Wine prefix that WINEPREFIX names, once: the Windows tests,
# scripts/bench-windows.sh and scripts/screenshots-windows.sh all share it,
# since making one takes half a minute. 64-bit only (these machines run no
# 32-bit programs), without the Mono and Gecko installers, which nothing
# here needs. Exits 77 (CTest's skip code) without Wine.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
source "$(dirname "$0")/lib/tools.sh"
skip_unless_installed windows wine wineserver:wine
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX ..."
  mkdir -p "$(dirname "$WINEPREFIX")"
  # No display is needed to make it; a set DISPLAY would only start a
  # desktop process that outlives the call.
  env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1
  wineserver --wait
fi

#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows console program under Wine for CTest, or skips (77) where
# Wine is missing. CTest sets WINEPREFIX and the other Wine variables.
if ! command -v wine >/dev/null 2>&1; then
  echo "SKIP: wine is not installed; scripts/install-deps.sh test installs it"
  exit 77
fi
exec wine "$@"

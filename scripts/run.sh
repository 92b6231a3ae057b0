#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it: in a window
# on this desktop, or, on a machine without a display (neither DISPLAY nor
# WAYLAND_DISPLAY set), on a virtual display that a VNC viewer on this
# machine can reach at 127.0.0.1 (scripts/run-headless.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
deps=run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then deps=headless; fi
bash scripts/install-deps.sh "$deps"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build/release -j"$(nproc)" --target dizidozivuzude
if [ "$deps" = headless ]; then
  exec bash scripts/run-headless.sh build/release/app/dizidozivuzude
fi
exec build/release/app/dizidozivuzude

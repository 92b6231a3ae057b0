#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Photographs the arm64 build of the program, run under qemu's user-mode
# emulator, with the example typed in (100 shares bought at 10, current
# price 8, 50 to buy), on a private X server under Openbox at 96 dpi:
#   docs/arm64-qemu.png
# The client area only, as in scripts/screenshots.sh. Builds the program with
# the "arm64" preset, in its folder, so after the test command nothing is
# built again.
#   scripts/screenshots-arm64.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" arm64
build="$root/build-arm64"
(cd "$root" && cmake --preset arm64 >/dev/null && cmake --build --preset arm64 --target dizidozivuzude -j2 >/dev/null)
program="$build/app/dizidozivuzude"

work=$(mktemp -d)
source "$root/scripts/lib/photo-session.sh"
trap 'stop_session; rm -rf "$work"' EXIT

mkdir -p "$root/docs"
start_x_session 96
env -u LC_ALL -u LC_NUMERIC -u LANGUAGE -u QT_SCALE_FACTOR -u QT_FONT_DPI \
  -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
  LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
  qemu-aarch64 "$program" >"$work/program.log" 2>&1 &
session_pids+=($!)
photograph_example "$root/docs/arm64-qemu.png"

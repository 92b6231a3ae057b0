#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the program and photographs its window with an example typed in
# (100 shares bought at 10, current price 8, 50 to buy), on a private X
# server under Openbox, at two screen resolutions:
#   docs/screenshot.png         96 dpi, the size the window is designed for
#   docs/screenshot-120dpi.png  120 dpi, where Qt scales everything by 1.25
# Each picture is the window's client area, without the window manager's
# frame, whose buttons are Openbox's and not the program's.
#   scripts/screenshots.sh [BUILD_DIR]     (default: build-screenshots)
# Needs the packages of scripts/install-deps.sh test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-screenshots"}

cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target dizidozivuzude -j2 >/dev/null
program="$build/app/dizidozivuzude"

work=$(mktemp -d)
source "$root/scripts/lib/photo-session.sh"
trap 'stop_session; rm -rf "$work"' EXIT

shoot() {
  local dpi=$1 picture=$2
  start_x_session "$dpi"
  env -u LC_ALL -u LC_NUMERIC -u LANGUAGE -u QT_SCALE_FACTOR -u QT_FONT_DPI \
    -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    "$program" >"$work/program.log" 2>&1 &
  session_pids+=($!)
  photograph_example "$picture"
  stop_session
}

mkdir -p "$root/docs"
shoot 96 "$root/docs/screenshot.png"
shoot 120 "$root/docs/screenshot-120dpi.png"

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
pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  pids=()
}
trap 'cleanup; rm -rf "$work"' EXIT

# Runs "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
poll() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    if ((--tries <= 0)); then
      echo "screenshots.sh: timed out waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

shoot() {
  local dpi=$1 picture=$2
  : >"$work/display"
  # -displayfd: Xvfb picks a free display and writes its number when ready.
  # -noreset keeps the resources that xrdb sets below when xrdb disconnects
  # as the server's only client.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi "$dpi" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  poll 10 "Xvfb" grep -q . "$work/display"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY

  # Qt 6 on xcb takes its logical resolution from Xft.dpi, not from the
  # server's -dpi; 120 gives a device pixel ratio of 1.25.
  echo "Xft.dpi: $dpi" | xrdb -merge
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  poll 10 "Openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q WINDOW'

  env -u LC_ALL -u LC_NUMERIC -u LANGUAGE -u QT_SCALE_FACTOR -u QT_FONT_DPI \
    -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING \
    LANG=de_DE.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    "$program" >"$work/program.log" 2>&1 &
  pids+=($!)
  poll 10 "the main window" xdotool search --onlyvisible --name '^Tarvanel    Freeware'
  local window
  window=$(xdotool search --onlyvisible --name '^Tarvanel    Freeware' | head -n1)

  # The pointer stays off the window, so no tooltip and no hint show.
  xdotool mousemove 0 0
  xdotool windowactivate --sync "$window"
  xdotool type --delay 30 100
  xdotool key Tab
  xdotool type --delay 30 10
  xdotool key Tab
  xdotool type --delay 30 8
  xdotool key Tab
  xdotool type --delay 30 50
  # Each key is handled at once; the pause lets the last repaint reach the
  # screen.
  sleep 1
  import -silent -window "$window" -strip "$picture"
  echo "$picture: $(identify -format '%w x %h' "$picture") pixels at $dpi dpi"
  cleanup
}

mkdir -p "$root/docs"
shoot 96 "$root/docs/screenshot.png"
shoot 120 "$root/docs/screenshot-120dpi.png"

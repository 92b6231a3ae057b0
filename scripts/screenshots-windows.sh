#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Photographs the Windows program's window under Wine with an example typed
# in (100 shares bought at 10, current price 8, 50 to buy), on a private X
# server under Openbox, at two Windows resolutions:
#   docs/windows-96dpi.png   96 dpi, the size the window is designed for
#   docs/windows-120dpi.png  120 dpi (Windows' "125 %"), where the program
#                            scales its window, fonts and controls itself
# Each picture is the window's client area, as in scripts/screenshots.sh;
# the frame around it would be Openbox's, not Windows'.
# A Wine prefix of its own, made and removed here, so that the resolution
# set for the pictures never reaches the tests' prefix.
#   scripts/screenshots-windows.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh" windows
bash "$root/scripts/build-windows.sh" >/dev/null
program="$root/build/win/dizidozivuzude.exe"

work=$(mktemp -d /tmp/dizi-screenshots-windows.XXXXXX)
export WINEPREFIX="$work/wine-prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" WINEDEBUG=-all LANG=de_DE.UTF-8
unset LC_ALL LANGUAGE || true
pids=()
stop_session() {
  wineserver -k 2>/dev/null || true
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
}
trap 'stop_session; rm -rf "$work"' EXIT

# Runs "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
poll() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    if ((--tries <= 0)); then
      echo "screenshots-windows.sh: timed out waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

bash "$root/scripts/wine-prefix.sh"

shoot() {
  local dpi=$1 picture=$2
  # Windows keeps the resolution per user; programs read it when they start.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  poll 10 "Xvfb" grep -q . "$work/display"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  poll 10 "Openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q WINDOW'

  wine "$program" >"$work/program.log" 2>&1 &
  pids+=($!)
  poll 60 "the main window" xdotool search --onlyvisible --name '^Tarvanel    Freeware'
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
  sleep 1
  import -silent -window "$window" -strip "$picture"
  echo "$picture: $(identify -format '%w x %h' "$picture") pixels at $dpi dpi"
  stop_session
}

mkdir -p "$root/docs"
shoot 96 "$root/docs/windows-96dpi.png"
shoot 120 "$root/docs/windows-120dpi.png"

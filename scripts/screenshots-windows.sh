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
source "$root/scripts/lib/photo-session.sh"
before_stop() { wineserver -k 2>/dev/null || true; }
trap 'stop_session; rm -rf "$work"' EXIT

bash "$root/scripts/wine-prefix.sh"

shoot() {
  local dpi=$1 picture=$2
  # Windows keeps the resolution per user (what programs aware of it are
  # given) and per machine (the screen's own, which Wine 10 scales a window
  # down to); programs read them when they start.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
  start_x_session "$dpi"
  wine "$program" >"$work/program.log" 2>&1 &
  session_pids+=($!)
  photograph_example "$picture"
  stop_session
}

mkdir -p "$root/docs"
shoot 96 "$root/docs/windows-96dpi.png"
shoot 120 "$root/docs/windows-120dpi.png"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the Windows program under Wine beside a bare Win32 window of
# the same size (bench/windows/BareWindow.cpp), and the size of the .exe.
# Beside the themed floor too (bench/windows/ThemedFloor.cpp), which has only
# what the program must have: ours over it is what our own code costs.
#
#   scripts/bench-windows.sh [runs]     runs per program, 10 unless given
#
# All four are built by the "bench-windows" workflow (CMakePresets.json) in
# build-bench-windows/. The three programs are measured the same way by
# window_probe (bench/app/WindowProbe.cpp):
# a fresh wine process on the same Xvfb without a window manager, from exec
# to the first drawing into its main window (and to its map), then closed
# with WM_DELETE_WINDOW. The Wine server runs throughout, as it does on a
# desktop where Wine is in use, so the figures are the program's own start,
# not Wine's. One discarded warm-up run each; then the runs alternate, so a
# change of machine load hits both alike. A benchmark, not a test: it fails
# only when something cannot be built or run.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}

bash scripts/install-deps.sh bench-windows
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
cmake --workflow --preset bench-windows >/dev/null
build=$PWD/build-bench-windows
probe=$build/window-probe/bench/window_probe
ours=$build/dizidozivuzude.exe
bare=$build/bench/windows/bare_window.exe
floor=$build/bench/windows/themed_floor.exe

export WINEPREFIX=$PWD/build-windows/wine-prefix
bash scripts/wine-prefix.sh
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" WINEDEBUG=-all LANG=de_DE.UTF-8
unset LC_ALL LANGUAGE || true

session=$(mktemp -d /tmp/dizi-bench-windows.XXXXXX)
source scripts/lib/x-session.sh
cleanup() {
  wineserver -k 2>/dev/null || true
  x_session_stop
  rm -rf "$session"
}
trap cleanup EXIT
x_session_start "$session" --screen 1280x1024
wineserver -p

names=(ours bare-win32 themed-floor)
declare -A command=([ours]="$ours" [bare-win32]="$bare" [themed-floor]="$floor")
source scripts/lib/window-probe.sh
probe_command() { "$probe" --min-size 2 -- wine "${command[$1]}"; }
results="$session/startup.txt"
probe_round_robin "$runs" "$results" "${names[@]}"

python3 - "$results" "$runs" "$ours" <<'PY'
import os
import sys

sys.dont_write_bytecode = True  # nothing compiled left in the sources
sys.path.insert(0, "scripts/lib")
from probe_results import figure as figure_of, read_samples  # noqa: E402

results, runs, exe = sys.argv[1], int(sys.argv[2]), sys.argv[3]
samples = read_samples(results)

def figure(name, key):
    return figure_of(samples, name, key)

print()
print(f"dizidozivuzude.exe: {os.path.getsize(exe)} bytes ({os.path.getsize(exe) / 1024:.0f} KiB)")
print(f"Start-up under Wine on Xvfb, {runs} runs each (median, min-max)")
print(f"{'program':<14}{'first paint ms':>26}{'mapped ms':>11}{'CPU ms':>9}")
for name in samples:
    paint, mapped, cpu = figure(name, "painted_ms"), figure(name, "mapped_ms"), figure(name, "cpu_ms")
    print(f"{name:<14}{paint[0]:>8.1f} ({paint[1]:7.1f}-{paint[2]:7.1f}){mapped[0]:>11.1f}{cpu[0]:>9.1f}")
# The median, and the minimum, the run least disturbed by other load on
# the machine.
def ratios(over, under):
    return (figure(over, "painted_ms")[0] / figure(under, "painted_ms")[0],
            figure(over, "painted_ms")[1] / figure(under, "painted_ms")[1],
            figure(over, "cpu_ms")[0] / figure(under, "cpu_ms")[0])

print()
for over, under, what in (("ours", "bare-win32", "ours / bare Win32 window"),
                          ("ours", "themed-floor", "ours / themed floor"),
                          ("themed-floor", "bare-win32", "themed floor / bare Win32 window")):
    median_ratio, min_ratio, cpu_ratio = ratios(over, under)
    print(f"first paint, {what + ':':<34}{median_ratio:.2f} (median), {min_ratio:.2f} (minimum); "
          f"CPU to first paint: {cpu_ratio:.2f} (median)")
PY

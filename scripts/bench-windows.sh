#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of the Windows program under Wine beside a bare Win32 window of
# the same size (bench/windows/BareWindow.cpp), and the size of the .exe.
#
#   scripts/bench-windows.sh [runs]     runs per program, 10 unless given
#
# Both are measured the same way by window_probe (bench/app/WindowProbe.cpp):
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

bash scripts/install-deps.sh windows
bench_packages=(libx11-dev libxdamage-dev)
missing=()
for package in "${bench_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

bash scripts/build-windows.sh >/dev/null
build=build-windows/bench
cmake -S bench/windows -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
mkdir -p "$build/probe"
g++ -std=c++20 -O2 -Wall -Wextra bench/app/WindowProbe.cpp -lX11 -lXdamage -o "$build/probe/window_probe"
probe=$PWD/$build/probe/window_probe
ours=$PWD/build/win/dizidozivuzude.exe
bare=$PWD/$build/bare_window.exe

export WINEPREFIX=$PWD/build-windows/wine-prefix
bash scripts/wine-prefix.sh
export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d" WINEDEBUG=-all LANG=de_DE.UTF-8
unset LC_ALL LANGUAGE || true

session=$(mktemp -d /tmp/dizi-bench-windows.XXXXXX)
xvfb_pid=""
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$session/display" ] && break
  sleep 0.1
done
[ -s "$session/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$session/display")"
wineserver -p

names=(ours bare-win32)
declare -A command=([ours]="$ours" [bare-win32]="$bare")
results="$session/startup.txt"
measure() {  # name, run number (0 = warm-up)
  local line
  if ! line=$("$probe" --min-size 2 -- wine "${command[$1]}" 2>>"$session/programs.log"); then
    echo "window_probe failed for $1:" >&2
    tail -n 20 "$session/programs.log" >&2
    exit 1
  fi
  echo "$1 $2 $line" >>"$results"
}
echo "Warm-up run of each program (discarded) ..."
for name in "${names[@]}"; do measure "$name" 0; done
for run in $(seq "$runs"); do
  for name in "${names[@]}"; do measure "$name" "$run"; done
done

python3 - "$results" "$runs" "$ours" <<'PY'
import os
import statistics
import sys

results, runs, exe = sys.argv[1], int(sys.argv[2]), sys.argv[3]
samples = {}
for line in open(results):
    name, run, *fields = line.split()
    if run == "0":
        continue
    values = dict(field.split("=") for field in fields)
    if values["exit"] != "0":
        print(f"note: {name} run {run} ended with exit code {values['exit']}")
    samples.setdefault(name, []).append({key: float(value) for key, value in values.items()})

def figure(name, key):
    values = [sample[key] for sample in samples[name]]
    return statistics.median(values), min(values), max(values)

print()
print(f"dizidozivuzude.exe: {os.path.getsize(exe)} bytes ({os.path.getsize(exe) / 1024:.0f} KiB)")
print(f"Start-up under Wine on Xvfb, {runs} runs each (median, min-max)")
print(f"{'program':<12}{'first paint ms':>26}{'mapped ms':>11}{'CPU ms':>9}")
for name in samples:
    paint, mapped, cpu = figure(name, "painted_ms"), figure(name, "mapped_ms"), figure(name, "cpu_ms")
    print(f"{name:<12}{paint[0]:>8.1f} ({paint[1]:7.1f}-{paint[2]:7.1f}){mapped[0]:>11.1f}{cpu[0]:>9.1f}")
# The median, and the minimum, the run least disturbed by other load on
# the machine.
median_ratio = figure("ours", "painted_ms")[0] / figure("bare-win32", "painted_ms")[0]
min_ratio = figure("ours", "painted_ms")[1] / figure("bare-win32", "painted_ms")[1]
cpu_ratio = figure("ours", "cpu_ms")[0] / figure("bare-win32", "cpu_ms")[0]
print(f"\nfirst paint, ours / bare Win32 window: {median_ratio:.2f} (median), {min_ratio:.2f} (minimum); "
      f"CPU to first paint: {cpu_ratio:.2f} (median)")
PY

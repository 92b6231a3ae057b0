#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program benchmarks under Xvfb: start-up time and peak memory of our
# program beside an empty Qt 6 window, a Qt 6 window with one label (the
# floor for a window that draws text), SpeedCrunch and galculator; and one
# keystroke until its results are painted, in CPU on the offscreen platform
# and in time until the X server has the pixels. Prints a table with
# medians, spreads and goals: a keystroke costs at most 1 ms of CPU and
# shows within one frame (16.7 ms at 60 Hz); the window paints first within
# 1.1 times the one-label window's time.
#
#   scripts/bench-app.sh [runs]     runs per program, 10 unless given
#
# Every program is measured the same way by window_probe (bench/app): a fresh
# process on the same Xvfb, no window manager, the same fonts, HOME and D-Bus
# session; time from exec to the first drawing into its window; peak RSS over
# a session that types into it and then closes it with WM_DELETE_WINDOW. Each
# program gets one discarded warm-up run first (disk cache, font cache,
# first-run configuration files); then the runs go round-robin over the
# programs, so a change of machine load hits all of them alike.
#
# The goals are not tests: the script fails only when something cannot be
# built or run, never because a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
if [ "$runs" -lt 10 ]; then
  echo "note: $runs runs per program; the figures are meant to come from at least 10" >&2
fi

bash scripts/install-deps.sh bench-app

build=build-bench-app
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DDIZI_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target dizidozivuzude empty_qt_window one_label_qt_window window_probe \
  keystroke_benchmarks
ours="$PWD/$build/app/dizidozivuzude"
empty="$PWD/$build/bench/app/empty_qt_window"
one_label="$PWD/$build/bench/app/one_label_qt_window"
probe="$PWD/$build/bench/window_probe"
keystrokes="$PWD/$build/bench/app/keystroke_benchmarks"

# One private session for all programs: its own HOME (settings files start
# from nothing and the warm-up run writes them), runtime directory, X
# display and session bus.
session=$(mktemp -d /tmp/dizi-bench-app.XXXXXX)
source scripts/lib/x-session.sh
cleanup() {
  x_session_stop
  rm -rf "$session"
}
trap cleanup EXIT

mkdir -m 700 "$session/home" "$session/runtime"
export HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" LANG=C.UTF-8
unset LC_ALL LANGUAGE QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME || true

x_session_start "$session" --screen 1280x1024 --session-bus

# What is typed during each session: the worked example into our window
# (100, 10, 8 and 50 shares, Tab between the fields), digits into the others.
# One xdotool per step, because "type" takes all words after it as text.
# The short pause lets the last keystroke be handled and painted.
focus='xdotool windowfocus --sync "$WINDOW_ID"'
type_ours="$focus && xdotool type 100 && xdotool key Tab && xdotool type 10 && xdotool key Tab"
type_ours+=" && xdotool type 8 && xdotool key Tab && xdotool type 50 && sleep 0.3"
type_digits="$focus && xdotool type 10010850 && sleep 0.3"

names=(ours empty-qt one-label-qt speedcrunch galculator)
declare -A command=([ours]="$ours" [empty-qt]="$empty" [one-label-qt]="$one_label" [speedcrunch]=speedcrunch
                    [galculator]=galculator)
declare -A typing=([ours]="$type_ours" [empty-qt]="$type_digits" [one-label-qt]="$type_digits"
                   [speedcrunch]="$type_digits" [galculator]="$type_digits")

source scripts/lib/window-probe.sh
probe_command() { "$probe" --session "${typing[$1]}" -- "${command[$1]}"; }
results="$session/startup.txt"
probe_round_robin "$runs" "$results" "${names[@]}"

# platform name -> JSON of its keystroke benchmarks
keystroke_run() {
  echo "Keystroke benchmarks ($1 platform) ..."
  if ! QT_QPA_PLATFORM=$1 "$keystrokes" --benchmark_repetitions="$runs" --benchmark_min_time=0.2 \
       --benchmark_out="$session/keystrokes-$1.json" --benchmark_out_format=json \
       >"$session/keystrokes-$1.log" 2>&1; then
    cat "$session/keystrokes-$1.log" >&2
    exit 1
  fi
}
keystroke_run offscreen
keystroke_run xcb

python3 - "$results" "$session/keystrokes-offscreen.json" "$session/keystrokes-xcb.json" "$runs" <<'PY'
import json
import statistics
import sys

sys.dont_write_bytecode = True  # nothing compiled left in the sources
sys.path.insert(0, "scripts/lib")
from probe_results import figure as figure_of, read_samples  # noqa: E402

results_path, offscreen_path, xcb_path, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
samples = read_samples(results_path)

def figure(name, key, scale=1.0):
    return figure_of(samples, name, key, scale)

print()
print(f"Start-up and peak memory under Xvfb, {runs} runs each (median, min-max)")
print(f"{'program':<13}{'first paint ms':>24}{'mapped ms':>11}{'CPU ms':>9}{'peak RSS MB':>22}")
for name in samples:
    paint = figure(name, "painted_ms")
    mapped = figure(name, "mapped_ms")
    cpu = figure(name, "cpu_ms")
    rss = figure(name, "maxrss_kb", 1 / 1024)
    print(f"{name:<13}{paint[0]:>8.1f} ({paint[1]:6.1f}-{paint[2]:6.1f})"
          f"{mapped[0]:>11.1f}{cpu[0]:>9.1f}"
          f"{rss[0]:>8.1f} ({rss[1]:5.1f}-{rss[2]:5.1f})")

def per_keystroke(path, key):
    """µs per keystroke of each benchmark, one figure per repetition: one
    iteration is two keystrokes."""
    figures = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        ns = b[key] / 2 * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        # "Keystroke+paint/process_time/real_time" -> "Keystroke+paint"
        figures.setdefault(b["run_name"].split("/")[0], []).append(ns / 1000)
    return {name: (statistics.median(v), min(v), max(v)) for name, v in figures.items()}

# CPU offscreen, so that other load on the machine does not count as ours;
# wall-clock time on the X server, which is what the user waits for.
offscreen_cpu = per_keystroke(offscreen_path, "cpu_time")
xcb_cpu = per_keystroke(xcb_path, "cpu_time")
xcb_real = per_keystroke(xcb_path, "real_time")

print()
print(f"One keystroke, {runs} repetitions (median, min-max; µs per keystroke)")
for name, m in (("Keystroke, CPU offscreen", offscreen_cpu["Keystroke"]),
                ("Keystroke+paint, CPU offscreen", offscreen_cpu["Keystroke+paint"]),
                ("Keystroke+paint, CPU on Xvfb", xcb_cpu["Keystroke+paint"]),
                ("Keystroke+paint, time on Xvfb", xcb_real["Keystroke+paint"])):
    print(f"{name:<34}{m[0]:>9.1f} ({m[1]:7.1f}-{m[2]:7.1f})")

def ratio(name, reference, key):
    return figure(name, key)[0] / figure(reference, key)[0]

# (what, figure, goal, unit); the keystroke goals hold for the slowest
# repetition, not only the median.
GOALS = [
    ("keystroke+paint, CPU offscreen (slowest)", offscreen_cpu["Keystroke+paint"][2] / 1000, 1.0, "ms"),
    ("keystroke+paint, time on Xvfb (slowest)", xcb_real["Keystroke+paint"][2] / 1000, 16.7, "ms"),
    ("start-up (first paint) vs one-label Qt window", ratio("ours", "one-label-qt", "painted_ms"), 1.1, "x"),
    ("peak memory vs empty Qt window", ratio("ours", "empty-qt", "maxrss_kb"), 1.3, "x"),
]
INFO = [
    ("start-up (first paint) vs empty Qt window", ratio("ours", "empty-qt", "painted_ms")),
    ("start-up CPU vs one-label Qt window", ratio("ours", "one-label-qt", "cpu_ms")),
    ("start-up (first paint) vs SpeedCrunch", ratio("ours", "speedcrunch", "painted_ms")),
    ("start-up (first paint) vs galculator", ratio("ours", "galculator", "painted_ms")),
    ("peak memory vs one-label Qt window", ratio("ours", "one-label-qt", "maxrss_kb")),
    ("peak memory vs SpeedCrunch", ratio("ours", "speedcrunch", "maxrss_kb")),
]

print()
print(f"{'goal':<48}{'figure':>9}{'goal':>10}  met")
for label, value, goal, unit in GOALS:
    print(f"{label:<48}{value:>7.2f}{unit:<2}  <={goal:.1f}{unit:<2} {'yes' if value <= goal else 'NO'}")
for label, value in INFO:
    print(f"{label:<48}{value:>7.2f}x  (no goal)")
PY
echo
echo "Machine load during the run: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-program benchmarks under Xvfb: start-up time and peak memory of our
# program beside an empty Qt 6 window (the floor), a Qt 6 window with one
# label (the floor for a window that draws text), SpeedCrunch and galculator,
# and the latency of one keystroke beside a bare QLineEdit. Prints a table
# with medians, spreads, ratios and goals.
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
probe="$PWD/$build/bench/app/window_probe"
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

echo "Keystroke benchmarks (offscreen platform) ..."
keystroke_json="$session/keystrokes.json"
if ! "$keystrokes" --benchmark_repetitions="$runs" --benchmark_min_time=0.2 \
     --benchmark_out="$keystroke_json" --benchmark_out_format=json >"$session/keystrokes.log" 2>&1; then
  cat "$session/keystrokes.log" >&2
  exit 1
fi

python3 - "$results" "$keystroke_json" "$runs" <<'PY'
import json
import statistics
import sys

sys.dont_write_bytecode = True  # nothing compiled left in the sources
sys.path.insert(0, "scripts/lib")
from probe_results import figure as figure_of, read_samples  # noqa: E402

results_path, keystroke_path, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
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

ks = json.load(open(keystroke_path))["benchmarks"]
per_keystroke = {}
for b in ks:
    if b.get("run_type") != "iteration":
        continue
    # One iteration is two keystrokes; CPU time, so that other load on the
    # machine does not count as our latency.
    ns = b["cpu_time"] / 2 * {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
    per_keystroke.setdefault(b["run_name"], []).append(ns / 1000)

def keystroke(name):
    values = per_keystroke[name]
    return statistics.median(values), min(values), max(values)

print()
print(f"Keystroke latency on the offscreen platform, {runs} repetitions (median, min-max; CPU µs per keystroke)")
for pair in ("Keystroke", "Keystroke+paint"):
    for who in ("ours", "QLineEdit"):
        m, lo, hi = keystroke(f"{pair}/{who}")
        print(f"{pair + '/' + who:<27}{m:>8.2f} ({lo:6.2f}-{hi:6.2f})")

def ratio(name, reference, key):
    return figure(name, key)[0] / figure(reference, key)[0]

GOALS = [
    ("start-up (first paint) vs SpeedCrunch", ratio("ours", "speedcrunch", "painted_ms"), 0.6),
    ("start-up (first paint) vs empty Qt window", ratio("ours", "empty-qt", "painted_ms"), 1.3),
    ("peak memory vs SpeedCrunch", ratio("ours", "speedcrunch", "maxrss_kb"), 0.4),
    ("peak memory vs empty Qt window", ratio("ours", "empty-qt", "maxrss_kb"), 1.3),
    ("keystroke vs bare QLineEdit",
     keystroke("Keystroke/ours")[0] / keystroke("Keystroke/QLineEdit")[0], 1.0),
    ("keystroke+paint vs bare QLineEdit",
     keystroke("Keystroke+paint/ours")[0] / keystroke("Keystroke+paint/QLineEdit")[0], 1.3),
]
INFO = [
    ("start-up (first paint) vs one-label Qt window", ratio("ours", "one-label-qt", "painted_ms")),
    ("peak memory vs one-label Qt window", ratio("ours", "one-label-qt", "maxrss_kb")),
    ("start-up (first paint) vs galculator", ratio("ours", "galculator", "painted_ms")),
    ("start-up CPU vs empty Qt window", ratio("ours", "empty-qt", "cpu_ms")),
    ("peak memory vs galculator", ratio("ours", "galculator", "maxrss_kb")),
]

print()
print(f"{'ours / reference (medians)':<44}{'ratio':>7}{'goal':>8}  met")
for label, value, goal in GOALS:
    print(f"{label:<44}{value:>6.2f}x  <={goal:.1f}x  {'yes' if value <= goal else 'NO'}")
for label, value in INFO:
    print(f"{label:<44}{value:>6.2f}x  (no goal)")
PY
echo
echo "Machine load during the run: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"

# SPDX-License-Identifier: MIT
# Shared by the whole-program benchmarks (scripts/bench-app.sh and
# scripts/bench-windows.sh), so that every program is measured alike by
# window_probe (bench/app/WindowProbe.cpp). Sourced, not run; the figures
# are read with scripts/lib/probe_results.py.
#
#   probe_round_robin RUNS RESULTS NAME...
#       Each program once as a discarded warm-up (run 0: disk cache, font
#       cache, first-run files), then RUNS rounds over all of them, so that
#       a change of machine load hits all alike. Each run calls the
#       caller's probe_command NAME, which runs window_probe and prints its
#       figures, and appends "NAME RUN FIGURES" to RESULTS. What the probe
#       and the programs say goes to RESULTS.log, whose end is shown and
#       the script ended where a run fails.

probe_round_robin() {
  local runs=$1 results=$2 run name
  shift 2
  for run in $(seq 0 "$runs"); do
    if [ "$run" -eq 0 ]; then
      echo "Warm-up run of each program (discarded) ..."
    else
      echo "Run $run of $runs ..."
    fi
    for name in "$@"; do
      local line
      if ! line=$(probe_command "$name" 2>>"$results.log"); then
        echo "window_probe failed for $name; the programs' output:" >&2
        tail -n 20 "$results.log" >&2
        exit 1
      fi
      echo "$name $run $line" >>"$results"
    done
  done
}

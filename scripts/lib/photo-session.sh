# SPDX-License-Identifier: MIT
# Shared by the screenshot scripts: a private X server with Openbox, the
# worked example typed into the program's window, and its client area
# photographed. Sourced, not run; the caller sets `work` (a private folder)
# and may add a `before_stop` function (e.g. to end Wine's server first).
#
#   start_x_session DPI            Xvfb at DPI dots per inch, then Openbox
#   photograph_example PICTURE     waits for the window, types 100, 10, 8, 50
#                                  into the four fields and saves its client area
#   stop_session                   ends what start_x_session and the caller
#                                  started (their pids in `pids`), last first

pids=()

stop_session() {
  if declare -F before_stop >/dev/null; then before_stop; fi
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
}

# Runs "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
poll() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    if ((--tries <= 0)); then
      echo "$(basename "$0"): timed out waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

start_x_session() {
  local dpi=$1
  : >"$work/display"
  # -displayfd: Xvfb picks a free display and writes its number when ready.
  # -noreset keeps the resources that xrdb sets when xrdb disconnects as the
  # server's only client.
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
}

photograph_example() {
  local picture=$1 title='^Tarvanel    Freeware' window
  # Generous: Wine's first start in a fresh prefix takes its time.
  poll 60 "the main window" xdotool search --onlyvisible --name "$title"
  window=$(xdotool search --onlyvisible --name "$title" | head -n1)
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
  echo "$picture: $(identify -format '%w x %h' "$picture") pixels"
}

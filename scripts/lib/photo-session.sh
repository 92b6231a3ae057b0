# SPDX-License-Identifier: MIT
# Shared by the screenshot scripts: a private X server with Openbox, the
# worked example typed into the program's window, and its client area
# photographed. Sourced, not run; the caller sets `work` (a private folder)
# and may add a `before_stop` function (e.g. to end Wine's server first).
# The X session is scripts/lib/x-session.sh's.
#
#   start_x_session DPI            Xvfb at DPI dots per inch, then Openbox
#   photograph_example PICTURE     waits for the window, types 100, 10, 8, 50
#                                  into the four fields and saves its client area
#   stop_session                   ends what start_x_session and the caller
#                                  started (their pids in `session_pids`),
#                                  last first

source "$(dirname "${BASH_SOURCE[0]}")/x-session.sh"

stop_session() {
  if declare -F before_stop >/dev/null; then before_stop; fi
  x_session_stop
}

start_x_session() {
  x_session_start "$work" --dpi "$1" --window-manager
}

photograph_example() {
  local picture=$1 title='^Tarvanel    Freeware' window
  # Generous: Wine's first start in a fresh prefix takes its time.
  x_session_await 60 "the main window" "" xdotool search --onlyvisible --name "$title"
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

# SPDX-License-Identifier: MIT
# The private X session of the scripts and the tests: Xvfb on a display of
# its own that only holders of its random cookie may use, so that sessions
# running side by side never type into each other's windows; Openbox on it
# where windows need frames; a session bus where programs look for one.
#
# Run, it holds a session around one command (the widget tests, and
# tests/e2e/x_session.py for every Python test):
#   bash scripts/lib/x-session.sh [OPTIONS] -- COMMAND [ARGUMENTS...]
#       COMMAND in a new session, whose files are in a private folder; the
#       session ends after it. A signal that ends the script ends COMMAND
#       first. The exit code is COMMAND's; its input is empty.
#
# Sourced, it gives a script the parts to hold a session itself:
#   x_session_start FOLDER [OPTIONS]
#       The session, its logs in FOLDER, a private one that the caller
#       removes; DISPLAY and XAUTHORITY (the cookie, in FOLDER/Xauthority)
#       exported. Says why and returns non-zero where a server did not come up.
#   x_session_stop
#       Ends everything in session_pids, last first; one that does not end
#       within 5 s is killed.
#   session_pids
#       What x_session_start started; a caller adds its own programs, so
#       that x_session_stop ends them before their display.
#   x_session_await SECONDS WHAT PID COMMAND...
#       Runs COMMAND every 0.1 s until it succeeds; says so and returns 1
#       after SECONDS, or as soon as PID (if not empty) has ended.
#
# OPTIONS:
#   --screen WxH      the screen's size, 1024x768 unless given (24 bits)
#   --dpi N           the server's resolution and Qt's (Xft.dpi, through
#                     xrdb); without it 96, which Qt assumes by itself
#   --window-manager  Openbox, with its settings in FOLDER, ready once the
#                     session has started
#   --session-bus     a private D-Bus session bus, as every desktop has one,
#                     exported as DBUS_SESSION_BUS_ADDRESS: Qt's
#                     accessibility bridge starts on it as for a user, and
#                     GTK programs do not each try to start one
#
# Each server runs in a session of its own (setsid): Ctrl+C reaches only the
# script, whose x_session_stop then ends them in order instead of all of
# them racing each other.

session_pids=()

x_session_await() {
  local seconds=$1 what=$2 pid=$3
  shift 3
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
      echo "$(basename "$0"): $what: the process ended" >&2
      return 1
    fi
    if ((--tries <= 0)); then
      echo "$(basename "$0"): timed out after $seconds s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

x_session_start() {
  local folder=$1 screen=1024x768 dpi=96 xft_dpi="" window_manager=false session_bus=false
  shift
  while [ $# -gt 0 ]; do
    case "$1" in
      --screen) screen=$2; shift ;;
      --dpi) dpi=$2; xft_dpi=$2; shift ;;
      --window-manager) window_manager=true ;;
      --session-bus) session_bus=true ;;
      *) echo "x_session_start: unknown option $1" >&2; return 2 ;;
    esac
    shift
  done

  # Xvfb chooses the display itself and writes its number to -displayfd
  # once it accepts clients: two sessions starting at once never pick the
  # same. It takes the cookies of its -auth file whatever display they
  # name; the clients' entry, which must name the display, follows once
  # the number is known. -noreset keeps the cookie and what xrdb sets after
  # the last client disconnects.
  local cookie
  cookie=$(mcookie)
  export XAUTHORITY=$folder/Xauthority
  : >"$XAUTHORITY"
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  : >"$folder/display"
  setsid Xvfb -auth "$XAUTHORITY" -screen 0 "${screen}x24" -dpi "$dpi" -nolisten tcp -noreset -displayfd 3 \
    3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
  session_pids+=($!)
  if ! x_session_await 20 "Xvfb" "$!" grep -q '^[0-9]' "$folder/display"; then
    cat "$folder/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$folder/display")"
  export DISPLAY
  xauth -q -f "$XAUTHORITY" remove :0
  xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"
  if [ -n "$xft_dpi" ]; then
    # Qt 6 on xcb takes its logical resolution from Xft.dpi, not from the
    # server's -dpi; 120 gives a device pixel ratio of 1.25.
    echo "Xft.dpi: $xft_dpi" | xrdb -merge
  fi

  if $session_bus; then
    dbus-daemon --session --fork --print-address=4 --print-pid=5 \
      4>"$folder/dbus.address" 5>"$folder/dbus.pid" || return 1
    session_pids+=("$(cat "$folder/dbus.pid")")
    DBUS_SESSION_BUS_ADDRESS=$(cat "$folder/dbus.address")
    export DBUS_SESSION_BUS_ADDRESS
  fi

  if $window_manager; then
    # Openbox runs its start-up command once it manages the screen: a
    # window mapped while it is still starting may never be shown.
    rm -f "$folder/wm-ready"
    XDG_CONFIG_HOME="$folder/config" XDG_CACHE_HOME="$folder/cache" \
      setsid openbox --sm-disable --startup "touch '$folder/wm-ready'" >"$folder/openbox.log" 2>&1 &
    session_pids+=($!)
    if ! x_session_await 20 "Openbox" "$!" test -e "$folder/wm-ready"; then
      cat "$folder/openbox.log" >&2
      return 1
    fi
  fi
}

# Whether PID still runs: a zombie has ended. The session bus is no child
# of ours, and the process that reaps it may take its time.
x_session_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

x_session_stop() {
  local i pid tries
  for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
    pid=${session_pids[i]}
    if kill "$pid" 2>/dev/null; then
      tries=50
      while x_session_running "$pid" && ((tries-- > 0)); do sleep 0.1; done
      kill -KILL "$pid" 2>/dev/null || true  # one that hangs, e.g. after its display died
    fi
    wait "$pid" 2>/dev/null || true
  done
  session_pids=()
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  if [ $# -lt 2 ]; then
    echo "usage: $0 [--screen WxH] [--dpi N] [--window-manager] [--session-bus] -- COMMAND [ARGUMENTS...]" >&2
    exit 2
  fi
  shift
  folder=$(mktemp -d "${TMPDIR:-/tmp}/dizi-x-session.XXXXXX")
  trap 'x_session_stop; rm -rf "$folder"' EXIT
  trap 'exit 129' HUP; trap 'exit 130' INT; trap 'exit 143' TERM
  x_session_start "$folder" "${options[@]}"
  # In the background: bash runs a trap only once the command in the
  # foreground has ended, and a signal must end the command at once, before
  # its display.
  "$@" &
  session_pids+=($!)
  status=0
  wait "$!" || status=$?
  exit "$status"
fi

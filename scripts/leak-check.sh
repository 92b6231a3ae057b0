#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Leak check of the real program: one session as a user has it, under
# Valgrind's Memcheck, on a private X server (Xvfb) under Openbox, with a
# private D-Bus session bus as a desktop has one.
#   scripts/leak-check.sh [PATH/TO/dizidozivuzude]
# Without a path it builds the program in build/leak-check first. Needs the
# packages of scripts/install-deps.sh test.
#
# The session, driven with xdotool:
#   1. type the example: 100 shares bought at 10, current price 8, 50 to buy;
#   2. Tab back to the shares field and type 1,5, -- its second comma makes
#      it no number, the error box opens; Return closes it;
#   3. through the fields' context menus, copy the shares field's text and
#      paste it over the last field; the recalculation reports the shares
#      again, so a second box proves the paste arrived; Return closes it;
#   4. close the window through the window manager; the program must end
#      with exit code 0.
# Each step waits for what it causes (a window, a box, a menu), so a slow
# start under Valgrind does not lose keys.
#
# What counts: scripts/leaks-from-our-code.py reads Memcheck's XML and fails
# on memory lost (definitely or indirectly) or memory errors that our code
# (app/, calc/, everything linked into the program) is responsible for. Qt,
# fontconfig, glib, X and the other system libraries keep caches and lose a
# few blocks of their own on the way out; those reports are left out, and the
# filter's header says exactly how. Whatever is left out is still counted in
# the summary line, and Memcheck's full XML is kept with
# DIZI_LEAK_KEEP=DIRECTORY.
#
# Beside the sanitizer build, whose end-to-end tests run with LeakSanitizer
# on and catch a lost block as this does, Memcheck sees one fault they
# cannot: a decision taken on memory that was never written (AddressSanitizer
# has no check for it, and MemorySanitizer would need Qt rebuilt with it).
set -Eeuo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 1 ]; then
  program=$(realpath "$1")
else
  cmake -S "$root" -B "$root/build/leak-check" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$root/build/leak-check" --target dizidozivuzude -j2 >/dev/null
  program="$root/build/leak-check/app/dizidozivuzude"
fi

# Memcheck slows the program down some fifty-fold, and the X server and the
# window manager take their own time: a step that times out (a window, box
# or menu that did not show or close in time) says nothing about leaks. Such
# a session is run once more; a crash, a wrong exit code or a leak never is.
if [ -z "${DIZI_LEAK_SESSION:-}" ]; then
  for attempt in 1 2; do
    set +e
    DIZI_LEAK_SESSION=$attempt bash "$0" "$program"
    code=$?
    set -e
    if [ "$code" -eq 3 ] && [ "$attempt" -eq 1 ]; then
      echo "leak-check: the session broke off; running it once more" >&2
      continue
    fi
    exit "$code"
  done
fi

# A missing tool is no leak: CTest's skip code, naming the tool.
source "$root/scripts/lib/tools.sh"
skip_unless_installed test valgrind Xvfb openbox xdotool wmctrl dbus-daemon python3

work=$(mktemp -d "${TMPDIR:-/tmp}/dizi-leak.XXXXXX")
source "$root/scripts/lib/x-session.sh"
program_pid=""
cleanup() {
  x_session_stop
  if [ -n "${DIZI_LEAK_KEEP:-}" ]; then
    mkdir -p "$DIZI_LEAK_KEEP" && cp "$work"/memcheck.* "$DIZI_LEAK_KEEP"/ 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
trap 'fail "a command failed at line $LINENO"' ERR

step="starting"
fail() {
  trap - ERR
  echo "leak-check: FAIL while $step: $*" >&2
  [ -s "$work/program.log" ] && { echo "program output:" >&2; cat "$work/program.log" >&2; }
  exit 1
}
# A step that timed out: exit code 3, which the first session may retry.
broke_off() {
  trap - ERR
  echo "leak-check: session broke off while $step: $*" >&2
  exit 3
}

# Runs "$@" every 0.2 s until it succeeds, for at most $1 seconds; fails if
# the program ended in the meantime.
await() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 5))
  until "$@" >/dev/null 2>&1; do
    if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
      fail "the program ended while waiting for $what"
    fi
    ((--tries > 0)) || broke_off "timed out after $seconds s waiting for $what"
    sleep 0.2
  done
}

# German settings, nothing of the caller's desktop; Qt's own texts in
# English (LANGUAGE), so the context menu's mnemonics below are the same
# whether Qt's German translations are installed or not.
unset XAUTHORITY DBUS_SESSION_BUS_ADDRESS ${!LC_*} ${!QT_*} ${!XDG_*}
export LANG=de_DE.UTF-8 LANGUAGE=en QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
  XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
chmod 700 "$work"

step="starting Xvfb and Openbox"
x_session_start "$work" --window-manager --session-bus || broke_off "the X session did not start"

step="starting the program under Memcheck"
started=$SECONDS
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --num-callers=50 --track-origins=no --child-silent-after-fork=yes \
  --xml=yes --xml-file="$work/memcheck.xml" --log-file="$work/memcheck.log" \
  "$program" >"$work/program.log" 2>&1 &
program_pid=$!
session_pids+=("$program_pid")

main_window() { xdotool search --onlyvisible --name '^Tarvanel ' | head -n1; }
error_boxes() { xdotool search --onlyvisible --name '^Dizidozivuzude$'; }
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l; }
# Conditions for await, checked anew on every try.
main_window_shown() { [ -n "$(main_window)" ]; }
error_box_shown() { [ -n "$(error_boxes)" ]; }
no_error_box() { [ -z "$(error_boxes)" ]; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
at_most_windows() { [ "$(visible_windows)" -le "$1" ]; }

await 90 "the main window" main_window_shown
echo "leak-check: window up after $((SECONDS - started)) s"
xdotool mousemove 0 0
# Asked for the window as soon as it shows, the window manager may still be
# taking it over: activate until it is the active one.
window=""
main_window_active() {
  window=$(main_window)
  [ -n "$window" ] && xdotool windowactivate --sync "$window" && [ "$(xdotool getactivewindow)" = "$window" ]
}
await 30 "the main window to become active" main_window_active

step="typing the example"
xdotool type --delay 60 100
xdotool key --delay 60 Tab
xdotool type --delay 60 10
xdotool key --delay 60 Return
xdotool type --delay 60 8
xdotool key --delay 60 Tab
xdotool type --delay 60 50

# Waits for the error box, makes it the active window, presses Return in it
# and waits until it is gone.
box=""
error_box_active() {
  box=$(error_boxes | head -n1)
  [ -n "$box" ] && xdotool windowactivate --sync "$box" && [ "$(xdotool getactivewindow)" = "$box" ]
}
close_error_box() {
  await 30 "the error box" error_box_shown
  await 30 "the error box to become active" error_box_active
  xdotool key Return
  await 30 "the error box to close" no_error_box
}

step="provoking the error box"
# Tab from the last field wraps to the shares field and selects its text.
xdotool key --delay 60 Tab
xdotool type --delay 60 1,5,
close_error_box

# Right click at a field's centre (client coordinates from the form
# description), then the menu entry with the given mnemonic. The right click
# gives the field the focus and selects its whole text. Qt's texts are
# English here (LANGUAGE=en above): C copies, P pastes.
menu_command() {
  local x=$1 y=$2 mnemonic=$3 before
  before=$(visible_windows)
  xdotool mousemove --window "$window" "$x" "$y" click 3
  await 30 "the context menu" more_windows_than "$before"
  # Under Memcheck the menu can be mapped a while before it holds the
  # keyboard; a key that comes too early reaches the field, whose filter
  # drops letters. So the key is pressed again until the menu has closed.
  local presses=0 waited
  while true; do
    xdotool key "$mnemonic"
    for ((waited = 0; waited < 25; waited++)); do
      at_most_windows "$before" && return 0
      sleep 0.2
    done
    ((++presses < 6)) || broke_off "the context menu did not close after $presses presses of $mnemonic"
  done
}

step="copying and pasting through the context menus"
# The focus is back in the shares field; from the purchase-price field, a
# right click on the shares field selects its text.
xdotool mousemove --window "$window" 123 96 click 1
menu_command 37 96 c    # shares held: Copy "1,5,"
menu_command 275 96 p   # shares to buy: Paste
close_error_box

step="closing the window"
wmctrl -i -c "$window"
tries=600
while kill -0 "$program_pid" 2>/dev/null; do
  ((--tries > 0)) || fail "the program still runs 120 s after its window was closed"
  sleep 0.2
done
set +e
wait "$program_pid"
code=$?
set -e
session_pids=("${session_pids[@]:0:${#session_pids[@]}-1}")
program_pid=""
[ "$code" -eq 0 ] || fail "the program ended with exit code $code"
echo "leak-check: session and leak check took $((SECONDS - started)) s under Memcheck"

trap - ERR
if ! python3 "$root/scripts/leaks-from-our-code.py" "$work/memcheck.xml" "$program" "$root"; then
  echo "leak-check: FAIL: memory lost or misused by our code (frames marked *)" >&2
  exit 1
fi
echo "leak-check: PASS"

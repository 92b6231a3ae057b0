#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a GUI program on a machine without a display, visible to VNC viewers
# on this machine only:
#   scripts/run-headless.sh PROGRAM [ARGUMENTS...]
#
# The program draws on a virtual X display (Xvfb) and x11vnc exports that
# display on 127.0.0.1 and nowhere else: no IPv6, no other interface, no X11
# over TCP; Openbox manages the window. Only the user who started it can
# connect: every start makes a random one-time VNC password, kept in a file
# that only this user can read and never on a command line (which `ps`
# shows to everyone). The script prints one line that says how to connect,
# with that password, and keeps running until it is interrupted (Ctrl+C) or
# the program ends; then it takes the servers down and removes the password.
#
# Why not Qt's own VNC platform (-platform vnc): it always listens on every
# address of the machine (QTcpServer::listen(QHostAddress::Any)) and has no
# option to choose one, so anyone on the network could see and type into the
# window.
#
# Environment:
#   DIZI_VNC_PORT      first TCP port to try, default 5900; the next free one
#                      from there is taken
#   DIZI_VNC_GEOMETRY  size of the virtual screen, default 1024x768
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [ARGUMENTS...]" >&2; exit 2; }
first_port=${DIZI_VNC_PORT:-5900}
geometry=${DIZI_VNC_GEOMETRY:-1024x768}

# The servers are Debian packages that the program's package only suggests.
missing=()
for tool in Xvfb:xvfb xauth:xauth x11vnc:x11vnc openbox:openbox; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$(basename "$0"): the virtual display needs these packages: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
  exit 1
fi

umask 077  # the password, the X cookie and the logs are this user's alone
work=$(mktemp -d "${TMPDIR:-/tmp}/dizi-headless.XXXXXX")
source "$(dirname "$0")/lib/x-session.sh"
stop() {
  trap '' INT TERM
  x_session_stop
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 0' INT TERM

# Qt wants a private runtime directory; a login without a desktop session
# often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# Only clients that hold a random cookie may talk to the X server. A window
# manager gives the window its frame, so that it can be moved and closed
# from the viewer; closing it ends the program and this script.
if ! x_session_start "$work" --screen "$geometry" --window-manager; then
  echo "The virtual display did not start." >&2
  exit 1
fi

# Any account on this machine can reach 127.0.0.1, so the port alone is not
# private. VNC reads at most 8 characters of a password; 8 random letters
# and digits, new on every start, with x11vnc reading them from the file.
# (head reads a fixed amount, so no pipe closes early under pipefail.)
random=$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9')
password=${random:0:8}
printf '%s\n' "$password" >"$work/vnc-password"

# -localhost binds 127.0.0.1 only, -noipv6 keeps x11vnc's own sockets off
# ::1 and every IPv6 address. The VNC library below it has an IPv6 port of
# its own, 5900 whatever -autoport chose, which it opens on "localhost" as
# the host file resolves it: on ::1 with Debian's standard /etc/hosts.
# -rfbportv6 -1 gives it none.
setsid x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -localhost -listen 127.0.0.1 \
  -noipv6 -rfbportv6 -1 -autoport "$first_port" -forever -shared -passwdfile "$work/vnc-password" -quiet \
  -desktop Dizidozivuzude >"$work/x11vnc.out" 2>"$work/x11vnc.log" &
session_pids+=($!)
if ! x_session_await 20 "the VNC server" "$!" grep -q '^PORT=' "$work/x11vnc.out"; then
  echo "The VNC server did not start:" >&2
  cat "$work/x11vnc.log" >&2
  exit 1
fi
port=$(sed -n 's/^PORT=//p' "$work/x11vnc.out")

QT_QPA_PLATFORM=xcb setsid "$@" &
program=$!
session_pids+=("$program")

echo "$(basename "$1") runs on a virtual display: connect a VNC viewer on this machine to 127.0.0.1:$port with the one-time password $password (also in $work/vnc-password; from another machine first tunnel it: ssh -L $port:127.0.0.1:$port USER@THIS-HOST); stop with Ctrl+C."

# Until the program ends or one of the servers fails.
status=0
wait -n "${session_pids[@]}" || status=$?
if kill -0 "$program" 2>/dev/null; then
  echo "The virtual display, the VNC server or the window manager stopped; ending the program." >&2
  cat "$work/xvfb.log" "$work/x11vnc.log" "$work/openbox.log" >&2
  exit 1
fi
exit "$status"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The run without a display, as the installed command dizidozivuzude-headless
# (scripts/run-headless.sh, staged by cmake --install): it prints how to
# connect, listens on 127.0.0.1 and nowhere else, speaks VNC, keeps running
# after a viewer leaves, shows the program's window with the class that the
# desktop entry names, and takes everything down when it is stopped.
#   check-headless-run.sh BUILD_DIR DESKTOP_FILE
#
# It runs under Debian's standard /etc/hosts (debian-hosts beside it), bound
# over the machine's own in a private mount namespace: that file names
# localhost on ::1 too, where a server that listens on "localhost" opens an
# IPv6 socket, and a machine whose file lacks the line would hide it.
set -euo pipefail
build=$1 desktop=$2

fail() { echo "FAIL: $*" >&2; [ -f "${log:-}" ] && cat "$log" >&2; exit 1; }

standard_hosts=$(dirname "$0")/debian-hosts
if [ "${DIZI_STANDARD_HOSTS:-}" != in-effect ]; then
  # As root a mount namespace of its own; otherwise one in a user namespace.
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  if ! unshare "${as_root[@]}" --mount mount --bind "$standard_hosts" /etc/hosts 2>/dev/null; then
    echo "SKIP: a private mount namespace (unshare --mount, as root or in a user namespace)" \
         "to bind Debian's standard /etc/hosts over this machine's: not permitted here"
    exit 77
  fi
  DIZI_STANDARD_HOSTS=in-effect exec unshare "${as_root[@]}" --mount bash -c \
    'mount --bind "$1" /etc/hosts && shift && exec bash "$@"' _ "$standard_hosts" "$0" "$@"
fi
getent ahosts localhost | grep -q '^::1 ' || fail "localhost does not resolve to ::1 under $standard_hosts"

stage=$(mktemp -d)
log=$stage/log
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
program=$stage/usr/bin/dizidozivuzude
# Ports above 5900, away from a VNC server a developer may be running.
env -u DISPLAY -u WAYLAND_DISPLAY DIZI_VNC_PORT=5950 "$stage/usr/bin/dizidozivuzude-headless" >"$log" 2>&1 &
runner=$!
cleanup() {
  kill "$runner" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  rm -rf "$stage"
}
trap cleanup EXIT

for _ in $(seq 300); do
  grep -q 'connect a VNC viewer' "$log" && break
  kill -0 "$runner" 2>/dev/null || fail "the script ended before it was ready"
  sleep 0.1
done
[ "$(grep -c 'VNC' "$log")" -eq 1 ] || fail "expected one line on how to connect"
port=$(sed -n 's/.*to 127\.0\.0\.1:\([0-9][0-9]*\) .*/\1/p' "$log")
[ -n "$port" ] || fail "the line names no 127.0.0.1 port"

# Every listening socket, TCP and UDP, IPv4 and IPv6, of every process the
# script started: exactly one, 127.0.0.1:port.
children=$(pgrep -d '|' -P "$runner")
sockets=$(ss -H -l -t -u -n -p | grep -E "pid=($children)," | awk '{ print $1, $5 }' || true)
[ "$sockets" = "tcp 127.0.0.1:$port" ] || fail "listening sockets: ${sockets:-none}"

# A VNC server answers with its protocol version; after this viewer leaves
# it must go on listening.
exec 3<>"/dev/tcp/127.0.0.1/$port"
read -r -t 5 banner <&3 || fail "no answer on port $port"
exec 3<&-
[[ $banner == "RFB 003."* ]] || fail "port $port answered '$banner'"
sleep 1
kill -0 "$runner" 2>/dev/null || fail "the script ended after the first viewer left"
ss -H -l -t -n | grep -q "127.0.0.1:$port " || fail "port $port closed after the first viewer left"

# The program's window is on the exported display, with the window class
# that the desktop entry's StartupWMClass names.
app=$(pgrep -P "$runner" -x "$(basename "$program")") || fail "the program is not running"
eval "$(tr '\0' '\n' <"/proc/$app/environ" | sed -n 's/^\(DISPLAY\|XAUTHORITY\)=\(.*\)/export \1=\2/p')"
class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
timeout 10 xdotool search --sync --onlyvisible --classname "^$class\$" >/dev/null \
  || fail "no visible window of class $class within 10 s"

# Stopped, it ends cleanly and leaves no server behind.
kill -TERM "$runner"
status=0
wait "$runner" || status=$?
[ "$status" -eq 0 ] || fail "the script ended with $status when stopped"
for pid in ${children//|/ }; do
  ! kill -0 "$pid" 2>/dev/null || fail "process $pid outlived the script"
done
echo "headless run OK: 127.0.0.1:$port only, with localhost on 127.0.0.1 and ::1 in /etc/hosts"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a private X server of its own, without a window
# manager (scripts/lib/x-session.sh), and ends the server after it:
#   run-in-x-session.sh COMMAND [ARGUMENTS...]
# The exit code is the program's.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGUMENTS...]" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/dizi-x-session.XXXXXX")
source "$(dirname "$0")/../scripts/lib/x-session.sh"
trap 'x_session_stop; rm -rf "$work"' EXIT
x_session_start "$work"
"$@"

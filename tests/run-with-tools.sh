#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test that needs outside tools, or skips it when one is missing:
#   run-with-tools.sh TOOL... -- COMMAND [ARGUMENTS...]
# A missing tool is not a fault of the program, so the test reports CTest's
# skip code (77, its SKIP_RETURN_CODE) and names what is missing, instead of
# failing. scripts/install-deps.sh test installs every tool the tests use.
set -euo pipefail

tools=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  tools+=("$1")
  shift
done
[ $# -ge 2 ] || { echo "usage: $0 TOOL... -- COMMAND [ARGUMENTS...]" >&2; exit 2; }
shift

source "$(dirname "$0")/../scripts/lib/tools.sh"
skip_unless_installed test "${tools[@]}"
exec "$@"

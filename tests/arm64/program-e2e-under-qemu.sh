#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs an end-to-end test of the Linux program with the arm64 build under
# qemu's user-mode emulator: the test starts what it is given, here a
# stand-in of the program's name that hands over to qemu (the machine need
# not run foreign binaries on its own, binfmt_misc is not assumed).
#   program-e2e-under-qemu.sh TEST.py PATH/TO/arm64/dizidozivuzude
set -eu
test_script=$1 program=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stand_in="$work/$(basename "$program")"
printf '#!/bin/sh\nexec qemu-aarch64 "%s" "$@"\n' "$program" >"$stand_in"
chmod +x "$stand_in"
python3 "$test_script" "$stand_in"

#!/bin/sh
# SPDX-License-Identifier: MIT
# The native transcript must be the one the x87 unit printed, when Number
# was the hardware's long double: x87-transcript.sha256 holds its hash.
#   matches-x87.sh PATH/TO/calc_transcript
set -eu
expected=$(cut -c1-64 "$(dirname "$0")/x87-transcript.sha256")
actual=$("$1" | sha256sum | cut -c1-64)
if [ "$actual" != "$expected" ]; then
  echo "The transcript (sha256 $actual) is not the x87 unit's ($expected)." >&2
  exit 1
fi
echo "The transcript is the x87 unit's: sha256 $actual."

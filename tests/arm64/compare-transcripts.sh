#!/bin/sh
# SPDX-License-Identifier: MIT
# The transcript of conversions and recalculations (CalcTranscript.cpp) from
# the arm64 build under qemu must be byte for byte the one of the x86-64
# build. Both transcripts' SHA-256 are printed for the record.
#   compare-transcripts.sh PATH/TO/calc_transcript PATH/TO/arm64/calc_transcript
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" >"$work/x86-64.txt"
qemu-aarch64-static "$2" >"$work/arm64.txt"
sha256sum "$work/x86-64.txt" "$work/arm64.txt" | sed "s|$work/||"
if ! cmp -s "$work/x86-64.txt" "$work/arm64.txt"; then
  diff "$work/x86-64.txt" "$work/arm64.txt" | head -20 >&2
  echo "The arm64 build computes differently from the x86-64 build." >&2
  exit 1
fi
echo "arm64 and x86-64 transcripts agree ($(wc -l <"$work/x86-64.txt") lines)."

#!/bin/sh
# SPDX-License-Identifier: MIT
# The transcript of conversions and recalculations (CalcTranscript.cpp) from
# the Windows build under Wine must be byte for byte the one of the Linux
# build.
#   compare-transcripts.sh PATH/TO/calc_transcript PATH/TO/calc_transcript.exe
set -eu
if ! command -v wine >/dev/null 2>&1; then
  echo "SKIP: wine is not installed; scripts/install-deps.sh test installs it"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$1" >"$work/linux.txt"
# Windows ends its lines with CR LF.
wine "$2" | tr -d '\r' >"$work/windows.txt"
if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
  diff "$work/linux.txt" "$work/windows.txt" | head -20 >&2
  echo "The Windows build computes differently from the Linux build." >&2
  exit 1
fi
echo "Windows and Linux transcripts agree ($(wc -l <"$work/linux.txt") lines)."

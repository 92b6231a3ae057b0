#!/bin/sh
# SPDX-License-Identifier: MIT
# The transcript of conversions and recalculations (CalcTranscript.cpp) of
# another build must be byte for byte the one of the native build.
#   compare-transcripts.sh NATIVE/calc_transcript COMMAND...
# COMMAND runs the other build, e.g.
#   wine build/calc_transcript.exe
#   qemu-aarch64 -L /usr/aarch64-linux-gnu build/calc_transcript
#   node --no-experimental-fetch build/calc_transcript.js
# Skips (77) where the command's program is not installed.
set -eu
native=$1
shift
if ! command -v "$1" >/dev/null 2>&1; then
  echo "SKIP: $1 is not installed; scripts/install-deps.sh test installs it"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" >"$work/native.txt"
# Windows ends its lines with CR LF.
"$@" | tr -d '\r' >"$work/other.txt"
if ! cmp -s "$work/native.txt" "$work/other.txt"; then
  diff "$work/native.txt" "$work/other.txt" | head -20 >&2
  echo "The build run by '$*' computes differently from the native build." >&2
  exit 1
fi
echo "Transcripts agree: $(wc -l <"$work/native.txt") lines, sha256 $(sha256sum <"$work/native.txt" | cut -c1-64)."

#!/bin/sh
# SPDX-License-Identifier: MIT
# The transcript of conversions and recalculations from the WebAssembly build
# must be byte for byte the one of the native x86-64 build.
#   compare-transcripts.sh PATH/TO/calc_transcript node [NODE-OPTIONS] PATH/TO/calc_transcript.js
set -eu
native=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native" >"$work/x86-64.txt"
"$@" >"$work/wasm.txt"
if ! cmp -s "$work/x86-64.txt" "$work/wasm.txt"; then
  diff "$work/x86-64.txt" "$work/wasm.txt" | head -20 >&2
  echo "The WebAssembly build computes differently from the x86-64 build." >&2
  exit 1
fi
echo "WebAssembly and x86-64 transcripts agree ($(wc -l <"$work/x86-64.txt") lines," \
  "sha256 $(sha256sum <"$work/wasm.txt" | cut -c1-64))."

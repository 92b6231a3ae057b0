#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web program, one self-contained page: build-web/dizidozivuzude.html
# (emscripten from Debian; scripts/install-deps.sh web installs it), and the
# site for hosting it as an installable offline app: build-web/site/.
# Extra arguments go to CMake, e.g. -DBUILD_TESTING=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh web >&2
cmake -S app/web -B build-web -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/wasm32-emscripten.cmake" "$@" >/dev/null
cmake --build build-web -j2 >&2
echo "$PWD/build-web/dizidozivuzude.html"

#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DDIZI_BUILD_TESTS=OFF
cmake --build build/release -j"$(nproc)" --target dizidozivuzude
exec build/release/app/dizidozivuzude

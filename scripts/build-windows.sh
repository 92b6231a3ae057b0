#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program and its installer on Linux (CMake preset
# "windows", toolchain cmake/toolchains/x86_64-w64-mingw32.cmake; the
# installer with Debian's makensis from packaging/windows/dizidozivuzude.nsi):
#   build/win/dizidozivuzude.exe              the portable program: one
#                                             file, nothing to install
#   build/win/dizidozivuzude-1.5-setup.exe    the installer (NSIS)
# Both are 64-bit programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"

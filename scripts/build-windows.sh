#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows program and its installer on Linux:
#   build/win/dizidozivuzude.exe              the portable program: one
#                                             file, nothing to install
#   build/win/dizidozivuzude-1.5-setup.exe    the installer (NSIS)
# The program is cross-built with Debian's mingw-w64 (CMake preset
# "windows", toolchain cmake/toolchains/x86_64-w64-mingw32.cmake), the
# installer with Debian's makensis from packaging/windows/dizidozivuzude.nsi.
# Both are 64-bit programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh windows

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset windows "${launcher[@]}" >/dev/null
cmake --build build/win -j"$(nproc)" --target dizidozivuzude

version=$(sed -n 's/^project(Dizidozivuzude VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
exe=$PWD/build/win/dizidozivuzude.exe
setup=$PWD/build/win/dizidozivuzude-$version-setup.exe
# Twice: the folder page asks for the space of the program and the
# uninstaller, and the uninstaller is only there once makensis has made it.
nsis=(makensis -V2 -NOCD -DEXE="$exe" -DVERSION="$version")
measure=$(mktemp -d)
trap 'rm -rf "$measure"' EXIT
"${nsis[@]}" -DOUTFILE="$measure/setup.exe" -DINSTALLED_KB=0 -DUNINSTALLER_COPY="$measure/uninstall.exe" \
  packaging/windows/dizidozivuzude.nsi
installed_kb=$(( ($(stat -c %s "$exe") + $(stat -c %s "$measure/uninstall.exe") + 1023) / 1024 ))
"${nsis[@]}" -DOUTFILE="$setup" -DINSTALLED_KB="$installed_kb" packaging/windows/dizidozivuzude.nsi
echo "Portable program: $exe ($(stat -c %s "$exe") bytes)"
echo "Installer:        $setup ($(stat -c %s "$setup") bytes; installs $installed_kb KiB)"

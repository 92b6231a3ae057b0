#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the .deb from a finished build (cpack) and checks it: its control
# fields, dependencies found by dpkg-shlibdeps, its contents (exactly the
# installed files, under /usr), and lintian without errors. lintian's
# warnings and notes are printed, not failed. ARCHITECTURE, Debian's name,
# is the build machine's unless given (a cross build's, such as arm64).
#   check-debian-package.sh BUILD_DIR APP_ID VERSION EXPECTED_FILES [ARCHITECTURE]
set -euo pipefail
build=$1 id=$2 version=$3 expected=$4
arch=${5:-$(dpkg --print-architecture)}

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
  || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
[ "$(basename "$deb")" = "dizidozivuzude_${version}_$arch.deb" ] || fail "package file is $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = dizidozivuzude ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
# A synopsis line and an extended description below it.
[ "$(field Description | sed -n '$=')" -ge 3 ] || fail "no extended description"
# From shlibdeps: the Qt libraries and the C library, with versions (Debian
# 13 names Qt's core library libqt6core6t64, after its 64-bit time_t); and
# the platform plugins, which the binary loads at run time.
depends=$(field Depends)
for package in libc6 'libstdc[+][+]6' 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6; do
  versioned=", $package [(]"
  [[ ", $depends," =~ $versioned ]] || fail "Depends lacks a versioned $package: $depends"
done
[[ ", $depends," == *", qt6-qpa-plugins,"* ]] || fail "Depends lacks qt6-qpa-plugins: $depends"
# The fonts of Arial's metrics that the window is designed in, Qt's German
# texts and its Wayland platform: the program works without them. The
# servers of dizidozivuzude-headless, which only that command needs.
[ "$(field Recommends)" = "fonts-liberation | fonts-croscore, qt6-translations-l10n, qt6-wayland" ] \
  || fail "Recommends: $(field Recommends)"
[ "$(field Suggests)" = "xvfb, xauth, x11vnc, openbox" ] || fail "Suggests: $(field Suggests)"

if ! diff -u <(sed "s|@ID@|$id|g; s|^|usr/|" "$expected" | sort) \
             <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort); then
  fail "the package's files differ from $expected (- expected, + packaged)"
fi

# Debian's hardening: relocations bound at start-up and read-only, and the
# C library's checked functions (lintian's note on fortification is
# overridden, so this is where it is checked).
# (readelf's whole output first: grep -q would end the pipe early.)
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/dizidozivuzude >"$out/binary"
elf=$(readelf -d -l --dyn-syms -W "$out/binary")
grep -q 'BIND_NOW' <<<"$elf" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' <<<"$elf" || fail "the program is not linked with -z relro"
# (Not in a sanitizer or unoptimised build, which go without: DIZI_UNFORTIFIED_BUILD.)
if [ -z "${DIZI_UNFORTIFIED_BUILD:-}" ]; then
  grep -q ' UND __[a-z_]*_chk@' <<<"$elf" || fail "the program calls no fortified function (no -D_FORTIFY_SOURCE?)"
fi

lintian --fail-on error --display-info "$deb" 2>/dev/null | tee "$out/lintian.txt" \
  || fail "lintian reports errors"
echo "package OK: $(basename "$deb"), $(stat -c %s "$deb") bytes," \
     "lintian: $(grep -c '^E:' "$out/lintian.txt") errors, $(grep -c '^W:' "$out/lintian.txt") warnings," \
     "$(grep -c '^I:' "$out/lintian.txt") notes"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a staging directory, as a packager would, and
# checks the tree: exactly the expected files, one application id tying the
# desktop entry, the AppStream entry, the icons and the program together,
# and icons of the sizes their directories name.
#   check-install-tree.sh BUILD_DIR APP_ID VERSION EXPECTED_FILES
set -euo pipefail
build=$1 id=$2 version=$3 expected=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null

# Every expected file and nothing else (a stray library or header would end
# up in the package too).
if ! diff -u <(sed "s/@ID@/$id/g" "$expected" | sort) \
             <(cd "$stage/usr" && find . ! -type d | sed 's|^\./||' | sort); then
  fail "the installed files differ from $expected (- expected, + installed)"
fi
share=$stage/usr/share

# The desktop entry: named after the id, showing the icon of that name, and
# starting the program without field codes, since it takes no arguments.
desktop=$share/applications/$id.desktop
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$id" ] || fail "Icon= is '$(key Icon)', not the id $id"
[ "$(key Exec)" = dizidozivuzude ] || fail "Exec= is '$(key Exec)', not the bare program name"
# Qt names the window class after the program, so shells without the
# desktop file name (X11) match windows to the entry by StartupWMClass.
[ "$(key StartupWMClass)" = dizidozivuzude ] || fail "StartupWMClass= is '$(key StartupWMClass)'"

# The AppStream entry: the same id, launched by that desktop entry, and the
# newest release is the version being installed.
metainfo=$share/metainfo/$id.metainfo.xml
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo <id> is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "metainfo does not launch $id.desktop"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "newest release in the metainfo is '$newest', the build is $version"

# The program reports the id as its desktop file name; Qt keeps the string
# as UTF-16 in the binary.
perl -0777 -ne 'BEGIN { $id = shift; $utf16 = join("\0", split //, $id) . "\0" }
                exit(index($_, $utf16) >= 0 ? 0 : 1)' "$id" "$stage/usr/bin/dizidozivuzude" \
  || fail "the program does not set $id as its desktop file name"

# Each PNG has the size its directory names (width and height from IHDR).
for png in "$share"/icons/hicolor/*/apps/"$id".png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  actual=$(perl -e 'open my $f, "<:raw", $ARGV[0] or die; read $f, my $h, 24;
                    printf "%dx%d", unpack("x16 N N", $h)' "$png")
  [ "$actual" = "$size" ] || fail "$png is $actual"
done
echo "install tree OK: $(sed -n '$=' "$expected") files under /usr"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that the given groups need, and only those
# that are missing, so a prepared machine starts at once. Every script that
# needs packages installs them through here. The names hold on Debian 12
# (bookworm) and Debian 13 (trixie) alike: where a tool's package is named
# after its version, the list takes the release's default package that
# depends on it (libclang-rt-dev, not libclang-rt-14-dev). A name with a
# leading "?" is installed where the release has that package and left out
# where it has none.
#   scripts/install-deps.sh GROUP...
#   scripts/install-deps.sh run    build and run the program
#   scripts/install-deps.sh headless  run it without a display, over VNC
#   scripts/install-deps.sh test   build and run every test
#   scripts/install-deps.sh bench  build and run the library's benchmarks
#   scripts/install-deps.sh bench-app  the whole-program benchmarks beside other programs
#   scripts/install-deps.sh bench-windows  the Windows program's start-up under Wine
#   scripts/install-deps.sh windows  cross-compile for Windows, run under Wine
#   scripts/install-deps.sh arm64  cross-compile for 64-bit ARM, run under qemu
#   scripts/install-deps.sh wasm   build the library for WebAssembly, run under node
#   scripts/install-deps.sh web    build the web page, test it in Chromium, Firefox and WebKit
#   scripts/install-deps.sh fresh  the test command in fresh Debian systems
# The groups test, windows and bench-windows also make the German locale
# that Wine needs for the comma (Qt brings its own locale data, Wine takes
# the system's).
set -euo pipefail

run_packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev
              fonts-liberation fonts-dejavu-core)
# Qt's own German texts (the input fields' context menu), and Qt's Wayland
# platform for a Wayland session without XWayland.
run_packages+=(qt6-translations-l10n qt6-wayland)
# The end-to-end test and scripts/screenshots.sh drive the program on Xvfb
# under Openbox; xrdb (x11-xserver-utils) sets the resolution Qt reads.
test_packages=("${run_packages[@]}" googletest libgtest-dev libgmp-dev python3
               xvfb xauth xdotool x11-utils imagemagick openbox wmctrl
               x11-xserver-utils)
# The fuzz targets: the release's clang with libFuzzer and its sanitizer
# run-times (libclang-rt-dev, the run-times of that same clang: 14 on
# Debian 12, 19 on Debian 13); llvm brings llvm-symbolizer for readable
# reports.
test_packages+=(clang libclang-rt-dev llvm)
# The program on a machine without a display: a virtual X display exported
# by a VNC server, with a window manager so the window can be moved and closed.
headless_packages=("${run_packages[@]}" xvfb xauth x11vnc openbox)
# Packaging tests: the install tree, the desktop and AppStream files checked
# by Debian's validators, the .deb (CPack needs dpkg-shlibdeps and file) and
# lintian on it, and the headless run (x11vnc, ss from iproute2).
test_packages+=(desktop-file-utils appstream dpkg-dev file lintian x11vnc iproute2)
# The headless session's VNC password check: DES from OpenSSL's tool.
test_packages+=(openssl)
# The Wayland session test: Weston (inside Xvfb) with XWayland. The dark
# theme test: Qt's gtk3 platform theme, with GTK's own dark Adwaita.
test_packages+=(weston xwayland qt6-gtk-platformtheme)
# scripts/leak-check.sh: the program under Valgrind's Memcheck on Xvfb,
# with a D-Bus session bus.
test_packages+=(valgrind dbus-daemon)
# The accessibility test reads the program as a screen reader does, through
# AT-SPI: Debian's pyatspi, the accessibility bus (at-spi2-core) on a D-Bus
# session bus of its own.
test_packages+=(python3-pyatspi at-spi2-core dbus-daemon)
# The settings change test stands in for the platform's system locale
# through Qt's private headers.
test_packages+=(qt6-base-private-dev)
# The wide results test reads the figures off the screen with Tesseract.
test_packages+=(tesseract-ocr)
bench_packages=(cmake make g++ libbenchmark-dev python3)
# scripts/bench-app.sh: the programs to compare with, the X server, the
# typing tool, the headers of the window probe and of the keystroke
# benchmark's X round trip, and a D-Bus session bus as
# a desktop has one (without it GTK programs try to start one each time).
# Debian 13 has no SpeedCrunch.
bench_app_packages=("${run_packages[@]}" "${bench_packages[@]}" ?speedcrunch galculator
                    xvfb xauth xdotool libx11-dev libxdamage-dev libxcb1-dev pkgconf dbus-daemon)
# scripts/build-windows.sh and the "windows" workflow: mingw-w64
# (POSIX threads), Python, which generates the Win32 window from its form
# description, NSIS for the installer, GoogleTest's source, the native
# compiler for the reference transcript, and the 64-bit Wine only (these
# machines run no 32-bit programs) with the same X session tools as the
# Linux end-to-end test; locales holds the German locale's source;
# without fonts-liberation a fresh system's Wine draws the labels in
# another face than the checks of their colours and figures measure;
# xrdb (x11-xserver-utils) gives the screenshots' X session its resolution.
windows_packages=(cmake make g++ python3 g++-mingw-w64-x86-64-posix nsis googletest wine wine64
                  xvfb xauth xdotool x11-utils imagemagick openbox wmctrl locales fonts-liberation
                  x11-xserver-utils)
# scripts/test.sh runs the Windows tests too.
test_packages+=("${windows_packages[@]}")
# scripts/bench-windows.sh: the window probe, made by the native build of the
# benchmarks.
bench_windows_packages=("${windows_packages[@]}" libbenchmark-dev libx11-dev libxdamage-dev)
# The "arm64" workflow: the cross compiler, qemu's user-mode emulator
# (qemu-user: qemu-aarch64, on both releases; Debian 13's qemu-user-static
# is only a transitional package), and Qt, GMP and their dependencies for arm64 from Debian's
# multiarch archive (the ":arm64" packages; the host's moc and uic serve both),
# with GoogleTest's source and the same X session and .deb tools as above
# (xrdb for the screenshot's resolution).
arm64_packages=(cmake make g++ python3 g++-aarch64-linux-gnu qemu-user googletest
                qt6-base-dev-tools fonts-liberation fonts-dejavu-core
                xvfb xauth xdotool x11-utils imagemagick openbox wmctrl x11-xserver-utils
                dpkg-dev file lintian)
arm64_foreign_packages=(qt6-base-dev:arm64 libgl-dev:arm64 libgmp-dev:arm64)
test_packages+=("${arm64_packages[@]}")
# The "wasm" workflow: Debian's emscripten (its system libraries come
# prebuilt with it), node to run what it builds, GoogleTest's source, and the
# native compiler for the reference transcript.
wasm_packages=(cmake make g++ emscripten nodejs googletest)
test_packages+=("${wasm_packages[@]}")
# The web page (scripts/build-web.sh, scripts/web-check.sh): Debian's
# emscripten and node, headless Chromium driven by Selenium, and Pillow to
# read the pixels of its screenshots. axe-core, the accessibility check,
# comes from the npm registry at test time, through Debian's npm. librsvg's rsvg-convert draws the installable
# site's home-screen icons from the program's icon.
web_packages=(cmake make python3 emscripten nodejs chromium chromium-driver python3-selenium python3-pil
              librsvg2-bin)
# The same tests in Firefox ESR (driven over WebDriver BiDi by puppeteer-core
# from npm) and in WebKitGTK (WebKitWebDriver and its MiniBrowser, on a
# private Xvfb display with an xauth cookie; xdotool puts the pointer, and
# so the focus, on its window).
web_packages+=(firefox-esr webkit2gtk-driver xvfb xauth xdotool)
# Debian's npm only where no npm is there: a Node.js from elsewhere brings
# its own, which Debian's would replace.
command -v npm >/dev/null || web_packages+=(npm)
test_packages+=("${web_packages[@]}")
# scripts/fresh-debian-check.sh: a new Debian system in a folder, and the
# clone of this checkout that it tests.
fresh_packages=(debootstrap git)

usage="usage: $0 run|headless|test|bench|bench-app|bench-windows|windows|arm64|wasm|web|fresh..."
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
wanted=()
foreign=()
german_locale=false
for group in "$@"; do
  case "$group" in
    run) wanted+=("${run_packages[@]}") ;;
    headless) wanted+=("${headless_packages[@]}") ;;
    test) wanted+=("${test_packages[@]}") ;;
    bench) wanted+=("${bench_packages[@]}") ;;
    bench-app) wanted+=("${bench_app_packages[@]}") ;;
    bench-windows) wanted+=("${bench_windows_packages[@]}") ;;
    windows) wanted+=("${windows_packages[@]}") ;;
    arm64) wanted+=("${arm64_packages[@]}") ;;
    wasm) wanted+=("${wasm_packages[@]}") ;;
    web) wanted+=("${web_packages[@]}") ;;
    fresh) wanted+=("${fresh_packages[@]}") ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  case "$group" in test|arm64) foreign=("${arm64_foreign_packages[@]}") ;; esac
  case "$group" in test|windows|bench-windows) german_locale=true ;; esac
done

missing=()
optional=()
for package in $(printf '%s\n' "${wanted[@]}" "${foreign[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "${package#\?}" 2>/dev/null | grep -q 'install ok installed'; then
    case "$package" in
      \?*) optional+=("${package#\?}") ;;
      *) missing+=("$package") ;;
    esac
  fi
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ] || [ ${#optional[@]} -gt 0 ]; then
  # The arm64 packages come from the same archive once dpkg knows the
  # architecture.
  if [ ${#foreign[@]} -gt 0 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
  $sudo apt-get update -qq
  for package in "${optional[@]}"; do
    if [ -n "$(apt-cache show --no-all-versions "$package" 2>/dev/null)" ]; then
      missing+=("$package")
    else
      echo "Not in this release: $package"
    fi
  done
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # One call for both architectures: a library that both install must be the
  # same version in both, so apt may have to bring an installed amd64 package
  # up to the archive's current point release alongside its arm64 twin.
  # Another apt run (a second script started beside this one) is waited for.
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

if $german_locale && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Making the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
#   tools/install-deps.sh           everything the tests use: native, sanitizer, fuzzing, Windows cross
#                                   build, Wine, Xvfb, and the chess programs the match tests play against
#   tools/install-deps.sh --native  only what the native build of the engine and its front ends needs
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

# Only what the builds and the tests use: GoogleTest (its sources also build
# it for Windows), the package tools (dpkg-shlibdeps and file, debhelper for
# the Debian packages, devscripts for hardening-check, lintian, pkg-config,
# git for the time of the last commit), python3 for the scripts that rewrite
# and check the archives, time for the memory figures of bench/huge-lines.sh.
native=(cmake ninja-build g++ googletest libgtest-dev
        git dpkg-dev debhelper devscripts file lintian pkg-config python3 time)
# clang for the fuzzing build and the Microsoft-compatible consumer with lld
# and llvm-dlltool; Wine and Xvfb for the Windows tests, ImageMagick for their
# screenshots; unzip for the package tests.
windows=(clang libclang-rt-14-dev
         g++-mingw-w64-i686 binutils-mingw-w64-i686
         wine wine32 fonts-wine
         xvfb imagemagick
         llvm lld unzip)
# Real chess programs for the match tests: XBoard drives the matches,
# polyglot carries UCI to it, Fairy-Max is the opponent.
peers=(xboard polyglot fairymax)

if [ "${1:-}" = "--native" ]; then
  packages=("${native[@]}")
else
  packages=("${native[@]}" "${windows[@]}" "${peers[@]}")
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages ${missing[*]}; run this script as root" >&2
  exit 1
fi
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (run as root).
#   tools/install-deps.sh           everything: native, sanitizer, fuzzing, Windows cross build, Wine, Xvfb,
#                                   and the chess programs the match tests play against
#   tools/install-deps.sh --native  only what the native build of the engine and its front ends needs
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

native=(cmake ninja-build g++ make googletest libgtest-dev libgmock-dev libbenchmark-dev
        git dpkg-dev file lintian pkg-config time)
windows=(clang libclang-rt-14-dev
         g++-mingw-w64-i686 binutils-mingw-w64-i686
         wine wine32 fonts-wine
         xvfb xauth x11-apps imagemagick tmux python3
         llvm lld unzip)
# Real chess clients and opponents: XBoard drives the matches, polyglot
# carries UCI to it, Fairy-Max and Stockfish are the peers.
peers=(xboard polyglot fairymax stockfish)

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

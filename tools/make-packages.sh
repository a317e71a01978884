#!/usr/bin/env bash
# Makes every release package with CPack, through the two workflow presets:
#   build/native/packages: Corvane-<version>-linux-<arch>.tar.gz, corvane_<version>_<arch>.deb
#   build/mingw/packages:  Velorin-<version>-win32.zip
# Entries carry the time of the last commit (or SOURCE_DATE_EPOCH when set).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --workflow --preset packages-linux
cmake --workflow --preset packages-win32
ls -l build/native/packages/*.tar.gz build/native/packages/*.deb build/mingw/packages/*.zip

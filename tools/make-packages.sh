#!/usr/bin/env bash
# Makes every release package: the archives with CPack, through the two
# workflow presets, and the Debian packages with dpkg-buildpackage from
# debian/ (in a copy of the tree, as it writes into its tree and beside it):
#   build/native/packages: Corvane-<version>-linux-<arch>.tar.gz,
#                          libcorvane1_, libcorvane-dev_ and corvane_<version>_<arch>.deb
#                          (and the -dbgsym packages of the library and the programs)
#   build/mingw/packages:  Velorin-<version>-win32.zip
# Archive entries carry the time of the last commit (or SOURCE_DATE_EPOCH when
# set), the Debian packages that of the last entry of debian/changelog.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --workflow --preset packages-linux
bash release/tests/kit-tests.sh debs "$PWD" build/native/packages
cmake --workflow --preset packages-win32
ls -l build/native/packages/*.tar.gz build/native/packages/*.deb build/mingw/packages/*.zip

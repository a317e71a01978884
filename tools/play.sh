#!/usr/bin/env bash
# Builds the engine and the terminal game natively (installing the few Debian
# packages that needs) and starts a game against the computer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --native >&2
cmake --preset native >/dev/null
cmake --build --preset native --target corvane-play >/dev/null
exec build/native/bin/corvane-play "$@"

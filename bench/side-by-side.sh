#!/usr/bin/env bash
# Builds corvane-bench of an earlier commit in a worktree of its own and runs
# it alternately with the current tree's, so that both are measured in one
# run on the same machine:  bench/side-by-side.sh <commit> [repeats]
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:?usage: bench/side-by-side.sh <commit> [repeats]}
repeats=${2:-5}
dir=$(mktemp -d)
trap 'git worktree remove --force "$dir/tree" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
git worktree add --detach "$dir/tree" "$old" >/dev/null
cmake -S "$dir/tree" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir/build" --target corvane-bench >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target corvane-bench >/dev/null
for round in 1 2; do
  echo "== $old (round $round)"
  "$dir/build/bin/corvane-bench" "$repeats" | grep -E 'median|signature'
  echo "== $(git rev-parse --short HEAD) (round $round)"
  build/native/bin/corvane-bench "$repeats" | grep -E 'median|signature'
done

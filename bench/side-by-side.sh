#!/usr/bin/env bash
# Builds corvane-bench of an earlier commit in a worktree of its own and runs
# it alternately with the current tree's, so that both are measured in one
# run on the same machine:  bench/side-by-side.sh <commit> [repeats] [rounds]
# Prints per round the medians, the level-2 maximum and the signatures, then
# the best of each over the rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
old=${1:?usage: bench/side-by-side.sh <commit> [repeats] [rounds]}
repeats=${2:-5}
rounds=${3:-2}
dir=$(mktemp -d)
trap 'git worktree remove --force "$dir/tree" >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT
git worktree add --detach "$dir/tree" "$old" >/dev/null
cmake -S "$dir/tree" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir/build" --target corvane-bench >/dev/null
cmake --preset native >/dev/null
cmake --build --preset native --target corvane-bench >/dev/null
new=$(git rev-parse --short HEAD)
for round in $(seq "$rounds"); do
  "$dir/build/bin/corvane-bench" "$repeats" >"$dir/old-$round.txt"
  build/native/bin/corvane-bench "$repeats" >"$dir/new-$round.txt"
  for kind in old new; do
    name=$([ "$kind" = old ] && echo "$old" || echo "$new")
    echo "== $name (round $round)"
    grep -E 'median|signature' "$dir/$kind-$round.txt"
    awk '$1 == "level" && $2 == "2" && $9 == "time" { if ($10 > m) m = $10 } END { printf "level 2: maximum %.3f ms\n", m }' \
      "$dir/$kind-$round.txt"
  done
done
best_median() { # kind level
  cat "$dir/$1"-*.txt | awk -v l="level $2:" 'index($0, l) == 1 { print $4 }' | sort -g | head -n 1
}
best_maximum() { # kind
  for f in "$dir/$1"-*.txt; do
    awk '$1 == "level" && $2 == "2" && $9 == "time" { if ($10 > m) m = $10 } END { print m }' "$f"
  done | sort -g | head -n 1
}
echo "== best over $rounds rounds (ms per move): $old, $new, ratio"
for level in 0 1 2; do
  o=$(best_median old "$level")
  n=$(best_median new "$level")
  awk -v l="$level" -v o="$o" -v n="$n" 'BEGIN { printf "level %s median: %.3f  %.3f  %.2f\n", l, o, n, n / o }'
done
o=$(best_maximum old)
n=$(best_maximum new)
awk -v o="$o" -v n="$n" 'BEGIN { printf "level 2 maximum: %.3f  %.3f  %.2f\n", o, n, n / o }'

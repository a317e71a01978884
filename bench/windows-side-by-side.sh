#!/usr/bin/env bash
# Builds corvane-bench natively and for 32-bit Windows (the mingw preset) and
# runs the two alternately, the Windows one under Wine, so that both are
# measured in one run on the same machine; prints the medians per level, the
# signatures (they must be equal) and the ratio Windows / native per level.
#   bench/windows-side-by-side.sh [repeats] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
repeats=${1:-5}
rounds=${2:-2}
export WINEDEBUG=-all
. tools/wine-prefix.sh
velorin_wine_prefix "${WINEPREFIX:-$PWD/build/wineprefix}"
cmake --preset native >/dev/null
cmake --build --preset native --target corvane-bench >/dev/null
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target corvane-bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in $(seq "$rounds"); do
  build/native/bin/corvane-bench "$repeats" >"$out/native-$round.txt"
  wine build/mingw/bin/corvane-bench.exe "$repeats" | tr -d '\r' >"$out/windows-$round.txt"
  for kind in native windows; do
    echo "== $kind (round $round)"
    grep -E 'median|signature' "$out/$kind-$round.txt"
  done
done
# The best median of each level over the rounds, and the ratio.
best() { # kind level
  cat "$out/$1"-*.txt | awk -v l="level $2:" 'index($0, l) == 1 { print $4 }' | sort -g | head -n 1
}
echo "== best medians over $rounds rounds (ms per move)"
for level in 0 1 2; do
  n=$(best native "$level")
  w=$(best windows "$level")
  awk -v l="$level" -v n="$n" -v w="$w" \
    'BEGIN { printf "level %s: native %.3f  windows under wine %.3f  ratio %.2f\n", l, n, w, w / n }'
done

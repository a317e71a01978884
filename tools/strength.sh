#!/usr/bin/env bash
# Measures Corvane's strength: matches in XBoard against Fairy-Max, every
# level against every depth, colours alternating, and a table of the scores
# with the Elo difference and its 95% margin. Not part of the tests; long.
#   tools/strength.sh [--games N] [--levels "0 1 2"] [--depths "2 4 6"]
#                     [--jobs J] [--protocol uci|xboard] [--out FOLDER]
# The program is copied first, so that rebuilding the tree during the run
# changes nothing. Results: FOLDER/L<level>-D<depth>.pgn and FOLDER/table.md.
set -euo pipefail
cd "$(dirname "$0")/.."
games=40 levels="0 1 2" depths="2 4 6" jobs=3 protocol=uci out=build/strength
while [ $# -gt 0 ]; do
  case $1 in
    --games) games=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --depths) depths=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --protocol) protocol=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "strength: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x build/native/bin/corvane-uci ] || { echo "strength: build the native preset first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
copy=$(mktemp -d "${TMPDIR:-/tmp}/corvane-strength.XXXXXX")
trap 'rm -rf "$copy"' EXIT
cp build/native/bin/corvane-uci "$copy/"
# XBoard sends Fairy-Max's depth (sd) to both engines, and polyglot turns it
# into "go depth N", which picks Corvane's level for that search: the
# wrapper drops the depth from every go, so that the Level option alone sets
# the strength measured.
cat > "$copy/corvane" <<WRAP
#!/bin/sh
sed -u 's/^\(go.*\) depth [0-9][0-9]*/\1/' | exec "$copy/corvane-uci" "\$@"
WRAP
chmod +x "$copy/corvane"

pairings=()
for level in $levels; do
  for depth in $depths; do pairings+=("$level $depth"); done
done
run_pairing() {
  local level=$1 depth=$2
  local pgn="$out/L$level-D$depth.pgn"
  if bash tests/gui/xboard-match.sh "$protocol" "$copy/corvane" "$games" "$depth" "$level" \
       "$pgn" 150 >"$out/L$level-D$depth.log" 2>&1; then
    echo "level $level vs depth $depth: done"
  else
    echo "level $level vs depth $depth: XBoard failed (see $out/L$level-D$depth.log)"
  fi
}
running=0
for pairing in "${pairings[@]}"; do
  run_pairing $pairing &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
python3 tools/strength-table.py "$out"/L*-D*.pgn | tee "$out/table.md"

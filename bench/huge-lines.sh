#!/usr/bin/env bash
# The adapter's peak memory on huge lines, measured with /usr/bin/time -v:
#   bench/huge-lines.sh [megabytes] [corvane-uci]
# Sends corvane-uci lines of the given size (100 MB unless told): a UCI
# position of legal moves (the knights out and back, so the game ends where it
# began), an unknown UCI command and an unknown xboard command, and prints for
# each the answer and the maximum resident set size. The lines are read a word
# at a time and only the last 500 positions are kept, so each takes a few
# megabytes whatever its length.
set -euo pipefail
cd "$(dirname "$0")/.."
megabytes=${1:-100}
program=${2:-build/native/bin/corvane-uci}
[ -x "$program" ] || { echo "no $program: build the native preset first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bytes=$((megabytes * 1000 * 1000))
python3 - "$bytes" "$dir" <<'PY'
import sys
size, folder = int(sys.argv[1]), sys.argv[2]
cycle = " g1f3 g8f6 f3g1 f6g8"
head = "position startpos moves"
with open(folder + "/position.txt", "w") as out:
    out.write(head + cycle * ((size - len(head)) // len(cycle)) + "\ngo\nquit\n")
with open(folder + "/unknown.txt", "w") as out:
    out.write("x" * size + "\nisready\nquit\n")
with open(folder + "/xboard.txt", "w") as out:
    out.write("xboard\n" + "y" * size + "\nping 1\nquit\n")
PY
for kind in position unknown xboard; do
  /usr/bin/time -v "$program" <"$dir/$kind.txt" >"$dir/$kind.out" 2>"$dir/$kind.time"
  peak=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$dir/$kind.time")
  answer=$(grep -E '^(bestmove|readyok|pong|info string unknown|Error)' "$dir/$kind.out" | cut -c1-60 | paste -sd '|')
  printf '%-9s %4d MB line: peak %6d KiB  answers: %s\n' "$kind" "$megabytes" "$peak" "$answer"
done

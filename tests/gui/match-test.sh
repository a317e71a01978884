#!/usr/bin/env bash
# A short match in XBoard against Fairy-Max, then the check of the saved PGN.
#   match-test.sh uci|xboard PROGRAM [GAMES] [DEPTH] [LEVEL]
# The match has 480 s, below the test's limit of 600 s.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
protocol=$1 program=$2 games=${3:-2} depth=${4:-4} level=${5:-1}
pgn=$(mktemp "${TMPDIR:-/tmp}/corvane-match.XXXXXX")
trap 'rm -f "$pgn"' EXIT
VELORIN_MATCH_LIMIT=480 bash "$here/xboard-match.sh" "$protocol" "$program" "$games" "$depth" "$level" "$pgn" 120
python3 "$here/check-pgn.py" "$pgn" "$games"

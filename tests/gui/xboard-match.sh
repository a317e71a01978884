#!/usr/bin/env bash
# Plays a match in XBoard (match mode, under a private Xvfb) between Corvane
# and Fairy-Max and writes the PGN that XBoard saves.
#   xboard-match.sh uci|xboard PROGRAM GAMES DEPTH LEVEL PGN [MOVELIMIT]
# uci: XBoard runs PROGRAM through polyglot; xboard: XBoard talks to PROGRAM
# directly. Fairy-Max searches to DEPTH plies, Corvane plays at LEVEL (its
# Level option). Games alternate colours, Corvane white in the first. A game
# still running after MOVELIMIT moves (default 150) is adjudicated a draw.
set -euo pipefail
protocol=$1 program=$2 games=$3 depth=$4 level=$5 pgn=$6 limit=${7:-150}
export PATH="/usr/games:$PATH"
for tool in xboard fairymax Xvfb; do
  command -v "$tool" >/dev/null || { echo "xboard-match: $tool is not installed" >&2; exit 2; }
done
[ "$protocol" = xboard ] || command -v polyglot >/dev/null ||
  { echo "xboard-match: polyglot is not installed" >&2; exit 2; }

# A private folder: XBoard's settings, the debug log and the PGN live there.
work=$(mktemp -d "${TMPDIR:-/tmp}/xboard-match.XXXXXX")
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports its number.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 50); do
  if read -r -t 0.2 -u "$displayfd" display && [ -n "$display" ]; then break; fi
done
[ -n "$display" ] || { echo "xboard-match: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 2; }

uci=()
[ "$protocol" = uci ] && uci=(-fUCI)
# The match ends by itself; the time limit only catches a stuck GUI.
limit_seconds=$((120 + games * 300))
status=0
(cd "$work" && HOME="$work" DISPLAY=":$display" timeout "$limit_seconds" xboard \
    -fcp "$program" "${uci[@]}" -fd "$work" -firstOptions "Level=$level" \
    -scp fairymax -sd "$work" -searchDepth "$depth" -tc 120 -inc 1 \
    -mg "$games" -sgf "$work/games.pgn" -pgnExtendedInfo true \
    -adjudicateDrawMoves "$limit" -ruleMoves 50 -repeatsToDraw 3 -materialDraws true \
    -testClaims true -checkMates true -saveSettingsOnExit false -xexit -soundProgram "" \
    -noGUI -debug -nameOfDebugFile "$work/xboard.debug" >"$work/xboard.out" 2>&1) || status=$?
if [ "$status" -ne 0 ] || [ ! -s "$work/games.pgn" ]; then
  echo "xboard-match: XBoard ended with status $status" >&2
  tail -n 20 "$work/xboard.out" >&2 || true
  tail -n 40 "$work/xboard.debug" >&2 || true
  exit 1
fi
cp "$work/games.pgn" "$pgn"
grep -E "final score" "$work/xboard.out" || true

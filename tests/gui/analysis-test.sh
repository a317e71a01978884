#!/usr/bin/env bash
# Analysis in a real chess GUI: XBoard (under a private Xvfb) analyses a
# short game with Corvane in its "Analyze File" mode, through polyglot with
# UCI (go infinite) or directly with the xboard protocol (analyze). The
# engine must analyse every position of the game at depths 2, 4 and 6 in
# turn, each thinking line reaching XBoard, and never answer with an error.
#   analysis-test.sh uci|xboard PROGRAM SCREENSHOT
# SCREENSHOT receives a picture of XBoard's windows after the analysis.
set -euo pipefail
protocol=$1 program=$2 screenshot=$3
export PATH="/usr/games:$PATH"
for tool in xboard Xvfb import; do
  command -v "$tool" >/dev/null || { echo "analysis-test: $tool is not installed" >&2; exit 2; }
done
[ "$protocol" = xboard ] || command -v polyglot >/dev/null ||
  { echo "analysis-test: polyglot is not installed" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/xboard-analysis.XXXXXX")
xvfb_pid= xboard_pid=
stop() { # stop PID: ends the process (XBoard may ignore SIGTERM: timeout -k kills it 5 s later) and waits for it
  if [ -n "$1" ]; then kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi
}
cleanup() {
  stop "$xboard_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/private-xvfb.sh"
start_xvfb analysis-test "$work/xvfb.log"

# Six half-moves: XBoard lets the engine analyse the position after each.
cat >"$work/game.pgn" <<'PGN'
[Event "analysis"]
[White "White"]
[Black "Black"]
[Result "*"]

1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *
PGN

uci=()
[ "$protocol" = uci ] && uci=(-fUCI)
debug="$work/xboard.debug"
(cd "$work" && HOME="$work" DISPLAY=":$display" exec timeout -k 5 120 xboard \
    -fcp "$program" "${uci[@]}" -fd "$work" -lgf "$work/game.pgn" -initialMode AnalyzeFile \
    -timeDelay 0.3 -showThinking true -saveSettingsOnExit false -soundProgram "" \
    -debug -nameOfDebugFile "$debug" >"$work/xboard.out" 2>&1) &
xboard_pid=$!

# XBoard tells the engine "exit" when it has walked through the whole game;
# a GUI or engine that hangs is noticed after a minute.
for _ in $(seq 600); do
  grep -q '>first : exit' "$debug" 2>/dev/null && break
  kill -0 "$xboard_pid" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '>first : exit' "$debug" 2>/dev/null; then
  echo "analysis-test: XBoard did not finish the analysis within a minute" >&2
  tail -n 40 "$debug" >&2 || true
  exit 1
fi
sleep 0.5 # the last lines painted
DISPLAY=":$display" import -window root "$screenshot"
stop "$xboard_pid"
xboard_pid=

fail() { echo "analysis-test: $1" >&2; grep 'first :' "$debug" | grep -v feature >&2; exit 1; }
grep -q '>first : analyze' "$debug" || fail "XBoard did not start an analysis"
if grep -Eq '<first : (Error|tellusererror|Illegal)' "$debug"; then fail "the engine answered with an error"; fi
# The thinking lines, "ply score time nodes ..." as XBoard received them.
depths=$(grep -Eo '<first : [0-9]+ [+-]?[0-9]+ [0-9]+ [0-9]+ ' "$debug" | awk '{print $3}' | tr '\n' ' ')
expected="2 4 6 2 4 6 2 4 6 2 4 6 2 4 6 2 4 6 "
[ "$depths" = "$expected" ] || fail "thinking depths '$depths', not '$expected'"
echo "analysis-test: $protocol: six positions analysed at depths 2, 4 and 6"

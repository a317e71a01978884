#!/usr/bin/env bash
# Plays a match in XBoard (match mode, under a private Xvfb) between Corvane
# and Fairy-Max and writes the PGN that XBoard saves.
#   xboard-match.sh uci|xboard PROGRAM GAMES DEPTH LEVEL PGN [MOVELIMIT]
# uci: XBoard runs PROGRAM through polyglot; xboard: XBoard talks to PROGRAM
# directly. Fairy-Max searches to DEPTH plies, Corvane plays at LEVEL (its
# Level option). Games alternate colours, Corvane white in the first. A game
# still running after MOVELIMIT moves (default 150) is adjudicated a draw.
#
# Each game is an XBoard run of its own, watched: a peer that dies, a game
# with no move for a minute, an XBoard that does not end after its game or a
# match past its time limit ends XBoard (SIGTERM, then SIGKILL: a spinning
# XBoard ignores SIGTERM) and prints why, with the tail of XBoard's debug log
# and the peer's exit status. A game whose peer died is played once more;
# any other fault, or a second death, fails the match (exit code 1).
#
# The peer runs with address-space randomisation off (setarch -R): Debian's
# Fairy-Max 5.0b crashes on about half of its `computer` commands otherwise.
# Environment (the tests set them):
#   VELORIN_MATCH_PEER   the peer's command line (default: Fairy-Max)
#   VELORIN_MATCH_STALL  seconds without a move before a game is given up (60)
#   VELORIN_MATCH_LIMIT  seconds for the whole match (default 120 + 300 a game)
set -uo pipefail
protocol=$1 program=$2 games=$3 depth=$4 level=$5 pgn=$6 limit=${7:-150}
export PATH="/usr/games:$PATH"
for tool in xboard fairymax Xvfb setarch setsid; do
  command -v "$tool" >/dev/null || { echo "xboard-match: $tool is not installed" >&2; exit 2; }
done
[ "$protocol" = xboard ] || command -v polyglot >/dev/null ||
  { echo "xboard-match: polyglot is not installed" >&2; exit 2; }
peer=${VELORIN_MATCH_PEER:-$(command -v fairymax)}
stall=${VELORIN_MATCH_STALL:-60}
match_limit=${VELORIN_MATCH_LIMIT:-$((120 + games * 300))}
match_deadline=$((SECONDS + match_limit))

# A private folder: XBoard's settings, the debug logs and the PGN live there.
work=$(mktemp -d "${TMPDIR:-/tmp}/xboard-match.XXXXXX") || exit 2
# XBoard splits an engine command at spaces.
case "$work$program" in *" "*)
  echo "xboard-match: XBoard cannot start a program from a path with spaces: $work, $program" >&2
  rm -rf "$work"; exit 2 ;;
esac
xvfb_pid= xboard_pid=
cleanup() {
  [ -z "$xboard_pid" ] || kill -KILL -- "-$xboard_pid" 2>/dev/null
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

. "$(dirname "$0")/private-xvfb.sh"
start_xvfb xboard-match "$work/xvfb.log"

# The peer's launcher, one word for XBoard: the peer without address
# randomisation, its exit status written to peer.status in the game's folder
# (the current folder of the engine). SIGINT, which XBoard may send to
# interrupt an engine, is ignored by the launcher and the peer, as Fairy-Max
# ignores it itself.
read -ra peer_words <<<"$peer"
{
  echo '#!/usr/bin/env bash'
  echo "trap '' INT"
  printf 'setarch %q -R' "$(uname -m)"
  printf ' %q' "${peer_words[@]}"
  echo
  echo 'status=$?'
  echo 'echo "$status" >peer.status.new && mv peer.status.new peer.status'
  echo 'exit "$status"'
} >"$work/peer"
chmod 700 "$work/peer"

alive() {
  local state
  state=$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null) && [ -n "$state" ] && [ "$state" != Z ]
}

# describe_status STATUS: an exit status in words.
describe_status() {
  if [ "$1" -gt 128 ] 2>/dev/null; then
    echo "$1 (SIG$(kill -l $(($1 - 128)) 2>/dev/null || echo "?"))"
  else
    echo "$1"
  fi
}

# A peer ended by XBoard or by this watch (SIGTERM, SIGKILL) or one that quit
# (0) did not crash; anything else is the peer's own fault.
crashed() {
  case $1 in 0 | 137 | 143) return 1 ;; *) return 0 ;; esac
}

# stop_xboard DIR: ends the XBoard of the running game and every program it started.
stop_xboard() {
  kill -TERM -- "-$xboard_pid" 2>/dev/null
  local waited=0
  while alive "$xboard_pid" && [ "$waited" -lt 10 ]; do sleep 0.5; waited=$((waited + 1)); done
  if alive "$xboard_pid"; then
    echo "xboard-match: XBoard ignored SIGTERM; sent SIGKILL" >&2
  fi
  kill -KILL -- "-$xboard_pid" 2>/dev/null
  wait "$xboard_pid" 2>/dev/null
  xboard_pid=
}

# report DIR REASON: why a game was given up, with what XBoard and the peer left behind.
report() {
  local dir=$1 reason=$2 status="still running when XBoard was ended"
  [ -f "$dir/peer.status" ] && status=$(describe_status "$(cat "$dir/peer.status")")
  {
    echo "xboard-match: $reason"
    echo "xboard-match: the peer's ($peer) exit status: $status"
    echo "xboard-match: the last lines of XBoard's debug log:"
    tail -n 30 "$dir/xboard.debug" 2>/dev/null | sed 's/^/    /'
    tail -n 10 "$dir/xboard.out" 2>/dev/null | sed 's/^/    xboard: /'
  } >&2
}

# play_game N: plays game N into $work/game-N/game.pgn. Sets fault to why it
# failed and answers 0 (played), 1 (the peer died) or 2 (any other fault).
fault=
play_game() {
  local n=$1 dir="$work/game-$n"
  rm -rf "$dir" && mkdir "$dir"
  local corvane=(-fcp "$program" -fd "$dir" -firstOptions "Level=$level")
  local other=(-scp "$work/peer" -sd "$dir")
  [ "$protocol" = uci ] && corvane+=(-fUCI)
  if [ $((n % 2)) -eq 0 ]; then
    # XBoard's first engine has white: Corvane is the second in even games.
    corvane=(-scp "$program" -sd "$dir" -secondOptions "Level=$level")
    other=(-fcp "$work/peer" -fd "$dir")
    [ "$protocol" = uci ] && corvane+=(-sUCI)
  fi
  (cd "$dir" && HOME="$work" DISPLAY=":$display" exec setsid xboard \
      "${corvane[@]}" "${other[@]}" -searchDepth "$depth" -tc 120 -inc 1 \
      -mg 1 -sgf "$dir/game.pgn" -pgnExtendedInfo true \
      -adjudicateDrawMoves "$limit" -ruleMoves 50 -repeatsToDraw 3 -materialDraws true \
      -testClaims true -checkMates true -saveSettingsOnExit false -xexit -soundProgram "" \
      -noGUI -debug -nameOfDebugFile "$dir/xboard.debug" >"$dir/xboard.out" 2>&1) &
  xboard_pid=$!
  local moves=0 now seen last_move=$SECONDS peer_end= saved= peer_status=
  fault=
  while alive "$xboard_pid"; do
    now=$SECONDS
    if [ -f "$dir/peer.status" ]; then
      peer_status=$(cat "$dir/peer.status")
      if crashed "$peer_status"; then
        fault="game $n: the peer died (exit status $(describe_status "$peer_status"))"
      elif [ ! -s "$dir/game.pgn" ]; then
        : "${peer_end:=$now}"
        [ $((now - peer_end)) -lt 5 ] || fault="game $n: the peer quit, but XBoard did not end the game"
      fi
      if [ -n "$fault" ]; then stop_xboard; report "$dir" "$fault"; return 1; fi
    fi
    seen=$(grep -cE '<(first|second) *: move ' "$dir/xboard.debug" 2>/dev/null)
    if [ "${seen:-0}" -ne "$moves" ]; then moves=$seen last_move=$now; fi
    if [ -s "$dir/game.pgn" ]; then
      : "${saved:=$now}"
      [ $((now - saved)) -lt 20 ] || fault="game $n: XBoard saved the game but did not end within 20 s"
    elif [ $((now - last_move)) -ge "$stall" ]; then
      fault="game $n: no move for $stall s ($moves moves played)"
    fi
    [ "$now" -lt "$match_deadline" ] || fault="game $n: the match did not end within its limit of $match_limit s"
    if [ -n "$fault" ]; then stop_xboard; report "$dir" "$fault"; return 2; fi
    sleep 0.5
  done
  local status=0
  wait "$xboard_pid" || status=$?
  # Engines XBoard left behind.
  kill -KILL -- "-$xboard_pid" 2>/dev/null
  xboard_pid=
  if [ -f "$dir/peer.status" ] && crashed "$(cat "$dir/peer.status")"; then
    fault="game $n: the peer died (exit status $(describe_status "$(cat "$dir/peer.status")"))"
    report "$dir" "$fault"
    return 1
  fi
  if [ "$status" -ne 0 ] || [ ! -s "$dir/game.pgn" ]; then
    fault="game $n: XBoard ended with status $status and saved no game"
    report "$dir" "$fault"
    return 2
  fi
  grep -E "final score" "$dir/xboard.out"
  return 0
}

: >"$pgn" || exit 2
for n in $(seq "$games"); do
  play_game "$n"
  outcome=$?
  if [ "$outcome" -eq 1 ]; then
    echo "xboard-match: game $n: replaying it once, as the peer died" >&2
    play_game "$n"
    outcome=$?
    [ "$outcome" -ne 1 ] || fault="$fault, in the replay too"
  fi
  if [ "$outcome" -ne 0 ]; then
    echo "xboard-match: FAILED: $fault" >&2
    exit 1
  fi
  cat "$work/game-$n/game.pgn" >>"$pgn"
done

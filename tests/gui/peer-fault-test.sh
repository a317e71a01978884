#!/usr/bin/env bash
# A match against a stand-in peer that fails (stand-in-peer.py): the match
# must end well within its limits, give the reason and the peer's exit
# status, and fail.
#   peer-fault-test.sh crash|stall PROGRAM
#   crash: the peer dies by SIGSEGV on `computer`; the game is replayed once.
#   stall: the peer never moves; the game is given up after the (shortened)
#          wait for a move, without a replay.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1 program=$2
pgn=$(mktemp "${TMPDIR:-/tmp}/corvane-match.XXXXXX") || exit 1
trap 'rm -f "$pgn"' EXIT
output=$(VELORIN_MATCH_PEER="python3 $here/stand-in-peer.py $mode" VELORIN_MATCH_STALL=5 \
  VELORIN_MATCH_LIMIT=40 bash "$here/xboard-match.sh" xboard "$program" 1 2 0 "$pgn" 2>&1)
status=$?
echo "$output"
faults=()
expect() {
  grep -qF -- "$1" <<<"$output" || faults+=("the output does not say: $1")
}
refuse() {
  ! grep -qF -- "$1" <<<"$output" || faults+=("the output says: $1")
}
[ "$status" -eq 1 ] || faults+=("the match ended with status $status, not 1")
expect "the last lines of XBoard's debug log:"
case $mode in
crash)
  expect "xboard-match: game 1: the peer died (exit status 139 (SIGSEGV))"
  expect "xboard-match: game 1: replaying it once, as the peer died"
  expect "xboard-match: FAILED: game 1: the peer died (exit status 139 (SIGSEGV)), in the replay too"
  ;;
stall)
  expect "xboard-match: FAILED: game 1: no move for 5 s"
  expect "the peer's (python3 $here/stand-in-peer.py stall) exit status: still running"
  refuse "replaying"
  ;;
*) faults+=("unknown mode $mode") ;;
esac
for fault in "${faults[@]}"; do echo "FAIL: $fault"; done
[ ${#faults[@]} -eq 0 ]

#!/usr/bin/env python3
"""Checks the PGN XBoard saved for a match of Corvane against another engine.

    check-pgn.py PGN GAMES

Every game must be complete and end by mate, stalemate, a draw rule or the
move limit: never by forfeit, an illegal move, a false claim, time or a
crash. Colours alternate, Corvane white in the first game. Exit code 0 when
everything holds; otherwise each fault is printed and the code is 1.
"""
import re
import sys

# Endings a game may have, as XBoard words them in the last comment.
ALLOWED = [
    r"checkmate", r"\bmates\b", r"stalemate", r"repetition", r"50-move", r"fifty",
    r"insufficient", r"material", r"long game",
]
FORBIDDEN = [
    r"forfeit", r"illegal", r"false", r"time", r"crash", r"exit", r"disconnect",
    r"resign", r"abort", r"error",
]
RESULTS = {"1-0", "0-1", "1/2-1/2"}


def games_of(text):
    games, current = [], None
    for line in text.splitlines():
        tag = re.match(r'\[(\w+) "(.*)"\]\s*$', line)
        if tag:
            if current is None or current["moves"]:
                current = {"tags": {}, "moves": ""}
                games.append(current)
            current["tags"][tag.group(1)] = tag.group(2)
        elif current is not None:
            current["moves"] += line + "\n"
    return games


def faults_of(game, number):
    faults = []
    tags, moves = game["tags"], game["moves"].strip()
    result = tags.get("Result", "")
    if result not in RESULTS:
        faults.append(f"result {result!r} is not a finished game")
    if not moves.endswith(result):
        faults.append("the move text does not end with the result")
    corvane_white = number % 2 == 1
    corvane, other = ("White", "Black") if corvane_white else ("Black", "White")
    if not tags.get(corvane, "").startswith("Corvane") or tags.get(other, "").startswith("Corvane"):
        faults.append(f"Corvane should play {corvane.lower()}: {tags.get('White')} - {tags.get('Black')}")
    if not re.search(r"\b1\.\s*\S", moves):
        faults.append("no moves were played")
    comments = re.findall(r"\{([^}]*)\}", moves)
    ending = comments[-1] if comments else ""
    if not re.search(r"\{[^}]*\}\s*" + re.escape(result) + r"$", moves):
        faults.append("no reason is given for the end of the game")
    lowered = ending.lower()
    if not any(re.search(p, lowered) for p in ALLOWED) or any(re.search(p, lowered) for p in FORBIDDEN):
        faults.append(f"ended by {ending!r}")
    return faults


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="latin-1") as file:
        games = games_of(file.read())
    expected = int(sys.argv[2])
    faults = []
    if len(games) != expected:
        faults.append(f"{len(games)} games saved, {expected} played")
    for number, game in enumerate(games, start=1):
        ending = (re.findall(r"\{([^}]*)\}", game["moves"]) or ["?"])[-1]
        print(f"game {number}: {game['tags'].get('White')} - {game['tags'].get('Black')} "
              f"{game['tags'].get('Result')} {{{ending}}}")
        faults += [f"game {number}: {fault}" for fault in faults_of(game, number)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The strength table from the PGN files of tools/strength.sh.

    strength-table.py L<level>-D<depth>.pgn ...

One row per file: Corvane's wins, draws and losses, its score, and the Elo
difference to Fairy-Max at that depth with its 95% margin (from the spread of
the game results; at a score of 0 or 100% only a bound). Games that ended
other than by mate, stalemate, a draw rule or the move limit are counted as
XBoard scored them and listed.
"""
import math
import os
import re
import sys

NORMAL = re.compile(r"checkmate|\bmates\b|stalemate|repetition|50-move|fifty|insufficient|material|long game", re.I)


def games_of(text):
    games, tags, moves = [], None, ""
    for line in text.splitlines():
        tag = re.match(r'\[(\w+) "(.*)"\]\s*$', line)
        if tag:
            if tags is None or moves.strip():
                if tags is not None:
                    games.append((tags, moves))
                tags, moves = {}, ""
            tags[tag.group(1)] = tag.group(2)
        elif tags is not None:
            moves += line + "\n"
    if tags is not None:
        games.append((tags, moves))
    return games


def elo(score):
    return -400.0 * math.log10(1.0 / score - 1.0)


def row(path):
    level, depth = re.search(r"L(\d+)-D(\d+)", os.path.basename(path)).groups()
    with open(path, encoding="latin-1") as file:
        games = games_of(file.read())
    wins = draws = losses = 0
    odd = []
    points = []
    for tags, moves in games:
        result = tags.get("Result")
        corvane_white = tags.get("White", "").startswith("Corvane")
        if result == "1/2-1/2":
            draws += 1
            points.append(0.5)
        elif result in ("1-0", "0-1"):
            won = (result == "1-0") == corvane_white
            wins += won
            losses += not won
            points.append(1.0 if won else 0.0)
        else:
            continue
        comments = re.findall(r"\{([^}]*)\}", moves)
        if not comments or not NORMAL.search(comments[-1]):
            odd.append(comments[-1] if comments else "no reason")
    n = len(points)
    if n == 0:
        return f"| {level} | {depth} | 0 | | | | |", odd
    score = sum(points) / n
    if 0.0 < score < 1.0:
        spread = math.sqrt(sum((p - score) ** 2 for p in points) / n) / math.sqrt(n)
        margin = 1.96 * spread * 400.0 / (math.log(10) * score * (1.0 - score))
        difference = f"{elo(score) + 0.0:+.0f} ± {margin:.0f}"
    else:
        # Rule of three: with no point (or no loss) in n games the true score is
        # below 3/n (above 1 - 3/n) at 95%.
        bound = elo(min(3.0 / n, 0.5))
        difference = f"< {bound:+.0f}" if score == 0.0 else f"> {-bound:+.0f}"
    return (f"| {level} | {depth} | {n} | {wins} / {draws} / {losses} | {100 * score:.1f}% | {difference} |", odd)


def main():
    print("| Corvane level | Fairy-Max depth | games | wins / draws / losses | score | Elo difference (95%) |")
    print("|---|---|---|---|---|---|")
    notes = []
    for path in sorted(sys.argv[1:]):
        line, odd = row(path)
        print(line)
        notes += [f"{os.path.basename(path)}: {reason}" for reason in odd]
    for note in notes:
        print(f"\nUnusual ending: {note}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

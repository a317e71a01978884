#!/usr/bin/env python3
"""Writes tests/fuzz/corpus-nasty/: saved-game files that a load must survive.

Files named bad-* are not saved games: a load answers 0 and changes nothing.
Files named odd-* are unusual but well-formed games of two half-moves that a
load accepts. Run from anywhere; the files are checked in, so run it only to
change the set.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus-nasty")

BORDER = 2
HOME_COMPUTER = [50, 30, 32, 90, 15000, 32, 30, 50]
HOME_PLAYER = [-50, -30, -32, -90, -10000, -32, -30, -50]


def initial_board():
    """144 cells, row -1 to 10, column -1 to 10 within a row."""
    cells = {}
    for row in range(-1, 11):
        for column in range(-1, 11):
            cells[(column, row)] = BORDER
    for row in range(1, 9):
        for column in range(1, 9):
            cells[(column, row)] = 0
    for column in range(1, 9):
        cells[(column, 1)] = HOME_PLAYER[column - 1]
        cells[(column, 2)] = -10
        cells[(column, 7)] = 10
        cells[(column, 8)] = HOME_COMPUTER[column - 1]
    return cells


def recorded(board, moves):
    """A later history entry: playing cells of board after moves, border 0."""
    cells = dict(board)
    for (fc, fr, tc, tr) in moves:
        cells[(tc, tr)] = cells[(fc, fr)]
        cells[(fc, fr)] = 0
    for key in cells:
        column, row = key
        if not (1 <= column <= 8 and 1 <= row <= 8):
            cells[key] = 0
    return cells


def flat(cells):
    return [cells[(column, row)] for row in range(-1, 11) for column in range(-1, 11)]


def game_values(n_moves):
    """The values of a saved game with 0 or 2 half-moves (e2-e4, e7-e5)."""
    start = initial_board()
    positions = [start]
    records = [[0, 1, 1, 1, 1, 0, 0]]
    if n_moves == 2:
        positions.append(recorded(start, [(5, 2, 5, 4)]))
        positions.append(recorded(start, [(5, 2, 5, 4), (5, 7, 5, 5)]))
        records += [[0, 1, 1, 1, 1, 0, 0], [1, 1, 1, 1, 1, 0, 0]]
    values = [n_moves, 0, 2]
    for p in positions:
        values += flat(p)
    for r in records:
        values += r
    return [str(v) for v in values]


def text(values, end=b"\r\n", last_end=True):
    body = end.join(v.encode() for v in values)
    return body + end if last_end else body


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))
    files = {}
    g0 = game_values(0)
    g2 = game_values(2)
    good = text(g2)

    def with_value(index, value):
        values = list(g2)
        values[index] = value
        return text(values)

    first_cell = 3
    last = len(g2) - 1
    files["bad-empty"] = b""
    files["bad-only-line-end"] = b"\r\n"
    files["bad-first-value-minus-one"] = text(["-1"] + g0[1:])
    files["bad-first-value-501"] = text(["501"] + g0[1:])
    files["bad-first-value-rounds-to-501"] = text(["500.5"] + g0[1:])
    files["bad-first-value-32768"] = text(["32768"] + g0[1:])
    files["bad-first-value-huge"] = text(["99999999999999999999999"] + g0[1:])
    files["bad-declares-2-holds-0"] = text(["2"] + g0[1:])
    files["bad-declares-0-holds-2"] = text(["0"] + g2[1:])
    files["bad-truncated-mid-file"] = good[: len(good) // 2]
    files["bad-truncated-mid-number"] = good[: good.index(b"-10000") + 3]
    files["bad-last-line-missing"] = text(g2[:-1])
    files["bad-ends-with-cr"] = text(g2)[:-1]
    files["bad-extra-value"] = good + b"0\r\n"
    files["bad-extra-empty-line"] = good + b"\r\n"
    files["bad-extra-lf"] = good + b"\n"
    files["bad-trailing-byte"] = good + b"x"
    files["bad-trailing-nul"] = good + b"\0"
    files["bad-cr-line-ends"] = text(g2, end=b"\r")
    files["bad-lf-cr-line-ends"] = text(g2, end=b"\n\r")
    files["bad-double-cr"] = text(g2, end=b"\r\r\n")
    files["bad-empty-line-inside"] = text(g2[:10] + [""] + g2[10:])
    files["bad-leading-blank"] = with_value(first_cell, " 2")
    files["bad-trailing-blank"] = with_value(first_cell, "2 ")
    files["bad-tab"] = with_value(first_cell, "\t2")
    files["bad-plus-sign"] = with_value(first_cell, "+2")
    files["bad-exponent"] = with_value(first_cell, "2e0")
    files["bad-hex"] = with_value(first_cell, "0x2")
    files["bad-point-without-fraction"] = with_value(first_cell, "2.")
    files["bad-point-without-whole"] = with_value(first_cell, ".5")
    files["bad-comma-fraction"] = with_value(first_cell, "2,5")
    files["bad-minus-alone"] = with_value(first_cell, "-")
    files["bad-double-minus"] = with_value(first_cell, "--2")
    files["bad-cell-32768"] = with_value(first_cell, "32768")
    files["bad-cell-minus-32769"] = with_value(first_cell, "-32769")
    files["bad-cell-rounds-to-32768"] = with_value(first_cell, "32767.5")
    files["bad-cell-nul-inside"] = with_value(first_cell, "2\0")
    files["bad-line-too-long"] = with_value(first_cell, "0" * 33)
    files["bad-spare-above-2-pow-53"] = with_value(last, "9007199254740993")
    files["bad-spare-huge"] = with_value(last, "1" + "0" * 31)
    files["bad-spare-nan"] = with_value(last, "nan")
    files["bad-spare-inf"] = with_value(last, "inf")
    files["bad-last-value-not-a-number"] = with_value(last, "x")
    files["bad-colour-flag-not-a-number"] = with_value(1, "white")
    files["bad-utf8-bom"] = b"\xef\xbb\xbf" + good
    files["bad-utf16"] = good.decode().encode("utf-16-le")
    files["bad-all-nul"] = b"\0" * 1000
    rng = random.Random(20261218)
    files["bad-binary-garbage"] = bytes(rng.randrange(256) for _ in range(3000))
    files["bad-digits-garbage"] = bytes(rng.choice(b"0123456789-.\r\n") for _ in range(3000))

    files["odd-lf-line-ends"] = text(g2, end=b"\n")
    files["odd-mixed-line-ends"] = b"".join(
        v.encode() + (b"\n" if i % 3 == 0 else b"\r\n") for i, v in enumerate(g2))
    files["odd-last-line-unended"] = text(g2, last_end=False)
    files["odd-leading-zeros"] = text(["00" + v if not v.startswith("-") else v for v in g2])
    files["odd-fractions"] = text([v + ".4" if i >= 3 else v for i, v in enumerate(g2)])
    files["odd-minus-zero"] = text(["-0" if v == "0" and i > 0 else v for i, v in enumerate(g2)])
    bordered = list(g2)
    for i in range(3 + 144, 3 + 3 * 144):
        if bordered[i] == "0":
            bordered[i] = "7"
    files["odd-other-border-values"] = text(bordered)
    spares = list(g2)
    spares[-1] = "-9007199254740992"
    spares[-2] = "12.75"
    files["odd-spare-reals"] = text(spares)
    files["odd-16-bit-bounds"] = text(g2[:3] + ["32767", "-32768"] + g2[5:])

    for name, data in files.items():
        with open(os.path.join(OUT, name + ".sav"), "wb") as f:
            f.write(data)
    print(f"{len(files)} files in {OUT}")


if __name__ == "__main__":
    main()

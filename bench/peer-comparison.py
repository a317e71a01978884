#!/usr/bin/env python3
"""Times corvane-uci and its peers on the bench suite through their own protocols.

    bench/peer-comparison.py [--rounds N] [--uci PROGRAM] [--also PROGRAM] [--game MOVES]

Every program gets the 30 positions of the bench suite (tests/engine/SearchSuite.cpp,
the side of the lower-case pieces to move, which is black) and one search on each;
the wall time from the search command to the answer is measured here, in one run,
the programs taking turns position by position, and the best of the rounds is kept
per position. corvane-uci plays at Level 2; Stockfish (UCI, one thread) and
Fairy-Max (xboard protocol) search to depth 6 when they are installed. The
ratios are against corvane-uci. corvane-bench's level-2 figures for the same
suite are printed beside them when it is built.

--also PROGRAM times another build of corvane-uci beside it (an older commit,
say), in the suite and in the game.

--game MOVES also plays a game of two corvane-uci processes against each other
as a GUI sends it (position startpos moves ..., growing by two moves each
turn) and times every move, then replays the same game from scratch at every
move (ucinewgame before each position) and times that too.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def suite():
    """The suite's positions as FENs, black (the lower-case side) to move."""
    with open(os.path.join(ROOT, "tests", "engine", "SearchSuite.cpp")) as source:
        text = source.read()
    positions = []
    for name, placement in re.findall(r'\{"([\w-]+)", "([1-8pnbrqkPNBRQK/]+)", \d+\}', text):
        rows = []
        for rank in placement.split("/"):
            rows.append("".join("." * int(c) if c.isdigit() else c for c in rank))
        rights = ""
        if rows[7][4] == "K":
            rights += ("K" if rows[7][7] == "R" else "") + ("Q" if rows[7][0] == "R" else "")
        if rows[0][4] == "k":
            rights += ("k" if rows[0][7] == "r" else "") + ("q" if rows[0][0] == "r" else "")
        positions.append((name, f"{placement} b {rights or '-'} - 0 1"))
    return positions


class Engine:
    def __init__(self, command, name):
        self.name = name
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def until(self, predicate):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError(f"{self.name} ended its output")
            line = line.strip()
            if predicate(line):
                return line

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except Exception:
            self.process.kill()


class Uci(Engine):
    def __init__(self, command, name, options, go):
        super().__init__(command, name)
        self.go = go
        self.send("uci")
        self.until(lambda line: line == "uciok")
        for option in options:
            self.send(option)
        self.ready()

    def ready(self):
        self.send("isready")
        self.until(lambda line: line == "readyok")

    def search(self, fen):
        self.send("ucinewgame")
        self.send(f"position fen {fen}")
        self.ready()
        start = time.perf_counter()
        self.send(self.go)
        line = self.until(lambda line: line.startswith("bestmove"))
        return time.perf_counter() - start, line.split()[1]


class Xboard(Engine):
    """An engine of the xboard protocol without setboard (Fairy-Max): the
    position goes in by edit mode, after a first white move when black is to move."""

    def __init__(self, command, name, depth):
        super().__init__(command, name)
        self.depth = depth
        self.pings = 0
        self.send("xboard")
        self.send("protover 2")
        self.ping()

    def ping(self):
        self.pings += 1
        self.send(f"ping {self.pings}")
        self.until(lambda line: line == f"pong {self.pings}")

    def search(self, fen):
        placement, side = fen.split()[:2]
        self.send("new")
        self.send("force")
        if side == "b":
            self.send("a2a3")
        self.send("edit")
        self.send("#")
        rows = placement.split("/")
        for white in (True, False):
            if not white:
                self.send("c")
            for index, rank in enumerate(rows):
                file = 0
                for c in rank:
                    if c.isdigit():
                        file += int(c)
                        continue
                    if c.isupper() == white:
                        self.send(f"{c.upper()}{'abcdefgh'[file]}{8 - index}")
                    file += 1
        self.send(".")
        self.send(f"sd {self.depth}")
        self.send("level 0 100 0")
        self.ping()
        start = time.perf_counter()
        self.send("go")
        line = self.until(lambda line: line.startswith("move "))
        return time.perf_counter() - start, line.split()[1]


def program(name, *folders):
    found = shutil.which(name)
    for folder in folders:
        candidate = os.path.join(folder, name)
        if not found and os.access(candidate, os.X_OK):
            found = candidate
    return found


def bench_figures():
    bench = os.path.join(ROOT, "build", "native", "bin", "corvane-bench")
    if not os.access(bench, os.X_OK):
        return None
    output = subprocess.run([bench, "3"], capture_output=True, text=True).stdout
    for line in output.splitlines():
        if "median" in line and "level 2" in line:
            return line.strip()
    return None


def time_suite(engines, rounds):
    positions = suite()
    best = {engine.name: [float("inf")] * len(positions) for engine in engines}
    moves = {engine.name: [""] * len(positions) for engine in engines}
    for _ in range(rounds):
        for index, (_, fen) in enumerate(positions):
            for engine in engines:
                seconds, move = engine.search(fen)
                best[engine.name][index] = min(best[engine.name][index], seconds)
                moves[engine.name][index] = move
    return positions, best, moves


def print_suite(engines, positions, best):
    reference = engines[0].name
    ref_median = statistics.median(best[reference])
    ref_total = sum(best[reference])
    print(f"{'program':34} {'median ms':>10} {'max ms':>8} {'suite s':>8} {'median ratio':>13} {'total ratio':>12}")
    for engine in engines:
        times = best[engine.name]
        median, total = statistics.median(times), sum(times)
        print(f"{engine.name:34} {median * 1e3:10.3f} {max(times) * 1e3:8.2f} {total:8.3f} "
              f"{median / ref_median:13.2f} {total / ref_total:12.2f}")


def play_game(uci, plies):
    """Two adapters play a game as a GUI drives them; the times of every move."""
    sides = [Uci([uci], "white", ["setoption name Level value 2"], "go"),
             Uci([uci], "black", ["setoption name Level value 2"], "go")]
    moves, times = [], []
    try:
        for side in sides:
            side.send("ucinewgame")
        for ply in range(plies):
            side = sides[ply % 2]
            side.send("position startpos" + (" moves " + " ".join(moves) if moves else ""))
            side.ready()
            start = time.perf_counter()
            side.send("go")
            line = side.until(lambda line: line.startswith("bestmove"))
            times.append(time.perf_counter() - start)
            move = line.split()[1]
            if move == "0000":
                break
            moves.append(move)
    finally:
        for side in sides:
            side.close()
    return moves, times


def replay_from_scratch(uci, moves):
    engine = Uci([uci], "scratch", ["setoption name Level value 2"], "go")
    times, answers = [], []
    try:
        for ply in range(len(moves)):
            engine.send("ucinewgame")
            engine.send("position startpos" + (" moves " + " ".join(moves[:ply]) if ply else ""))
            engine.ready()
            start = time.perf_counter()
            engine.send("go")
            line = engine.until(lambda line: line.startswith("bestmove"))
            times.append(time.perf_counter() - start)
            answers.append(line.split()[1])
    finally:
        engine.close()
    return answers, times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--uci", default=os.path.join(ROOT, "build", "native", "bin", "corvane-uci"))
    parser.add_argument("--game", type=int, default=0, help="plies of the adapter's game to time")
    parser.add_argument("--also", default=None, help="another corvane-uci to time beside it")
    args = parser.parse_args()
    if not os.access(args.uci, os.X_OK):
        print(f"peer-comparison: {args.uci} is not built (cmake --build --preset native)", file=sys.stderr)
        return 1

    engines = [Uci([args.uci], "corvane-uci Level 2", ["setoption name Level value 2"], "go depth 6")]
    if args.also:
        engines.append(Uci([args.also], "other corvane-uci Level 2", ["setoption name Level value 2"],
                           "go depth 6"))
    stockfish = program("stockfish", "/usr/games")
    if stockfish:
        engines.append(Uci([stockfish], "Stockfish depth 6, 1 thread",
                           ["setoption name Threads value 1", "setoption name Hash value 16"], "go depth 6"))
    fairymax = program("fairymax", "/usr/games")
    if fairymax:
        # Without address randomisation: Debian's Fairy-Max crashes at random with it.
        engines.append(Xboard(["setarch", os.uname().machine, "-R", fairymax], "Fairy-Max depth 6", 6))
    try:
        positions, best, _ = time_suite(engines, args.rounds)
    finally:
        for engine in engines:
            engine.close()
    print(f"bench suite, {len(positions)} positions, black to move, best of {args.rounds} rounds, "
          "wall time from the search command to the move")
    print_suite(engines, positions, best)
    figures = bench_figures()
    if figures:
        print(f"corvane-bench (same searches, in process): {figures}")

    if args.game > 0:
        for program_path in [args.uci] + ([args.also] if args.also else []):
            moves, incremental = play_game(program_path, args.game)
            answers, scratch = replay_from_scratch(program_path, moves)
            same = answers == moves
            print(f"game of {len(moves)} plies, {program_path} against itself, Level 2:")
            print(f"  as a GUI sends it (continued):  median {statistics.median(incremental) * 1e3:.3f} ms, "
                  f"total {sum(incremental):.3f} s")
            print(f"  from scratch at every move:     median {statistics.median(scratch) * 1e3:.3f} ms, "
                  f"total {sum(scratch):.3f} s")
            print(f"  same moves both ways: {'yes' if same else 'NO'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

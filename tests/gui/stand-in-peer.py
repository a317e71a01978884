#!/usr/bin/env python3
"""A stand-in for the match tests' peer engine that fails as a peer may.

    stand-in-peer.py crash|stall

Speaks as much of the xboard protocol as XBoard needs to start a game, then
    crash  dies by SIGSEGV on `computer`, as Debian's Fairy-Max does at random
           when address-space randomisation is on;
    stall  never moves, and ignores SIGTERM and the end of its input, as a
           hung peer would.
It first checks that it was started as the real peer is, with address
randomisation off, and exits with status 3 (saying so) when it was not.
"""
import os
import resource
import signal
import sys
import time

ADDR_NO_RANDOMIZE = 0x0040000


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


def main():
    mode = sys.argv[1] if len(sys.argv) == 2 else ""
    if mode not in ("crash", "stall"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open("/proc/self/personality", encoding="ascii") as file:
        if not int(file.read(), 16) & ADDR_NO_RANDOMIZE:
            say("tellusererror stand-in: started with address randomisation on")
            return 3
    if mode == "stall":
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "protover":
            say('feature myname="Stand-in" ping=1 setboard=1 usermove=1 sigint=0 sigterm=0 done=1')
        elif words[0] == "ping":
            say("pong " + " ".join(words[1:]))
        elif words[0] == "computer" and mode == "crash":
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            os.kill(os.getpid(), signal.SIGSEGV)
        elif words[0] == "quit" and mode == "crash":
            return 0
    while mode == "stall":
        time.sleep(1)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Makes data/PRETEST.TXT: SIMULATED pre-test drawings for the dates of the
sample history in tools/data/lotto-texas-6of50.csv.

Usage: make_pretest.py [OUTPUT]

No real pre-test history is at hand, so every block is made up: a drawing
machine 1-3, a ball set A-I and one to six pre-tests of six different
numbers 1-50, from a small generator with a fixed seed, so that the file is
the same on every run and every Python version. Only the dates are real.

Each drawing is one block, newest first:
    SATURDAY, JULY 15, 2000
    DRAWING MACHINE 2
    BALL SET: C
    FIRST PRE-TEST: 3-15-22-31-40-48
    ...
"""
import os
import sys

import lotto_history

SEED = 0x5EED_1992_0715
ORDINALS = ["FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH"]


class SplitMix64:
    """A tiny generator whose output does not depend on the Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        """A number 0..n-1, without the bias of a plain modulo."""
        limit = (1 << 64) - (1 << 64) % n
        while True:
            r = self.next()
            if r < limit:
                return r % n


def six_numbers(rng):
    balls = list(range(1, 51))
    return [balls.pop(rng.below(len(balls))) for _ in range(6)]


def lines(history, seed=SEED):
    rng = SplitMix64(seed)
    out = [
        "LOTTO TEXAS 6 OF 50 - TEST DRAWINGS BEFORE EACH DRAWING",
        "SIMULATED: these are not the lottery's records; machines, ball sets",
        "and test numbers were made by a generator for the sample data.",
        "",
    ]
    for date, _ in history:
        out.append("%s, %s %d, %d" % (date.strftime("%A").upper(), date.strftime("%B").upper(), date.day, date.year))
        out.append("DRAWING MACHINE %d" % (1 + rng.below(3)))
        out.append("BALL SET: %s" % "ABCDEFGHI"[rng.below(9)])
        for place in range(1 + rng.below(6)):
            out.append("%s PRE-TEST: %s" % (ORDINALS[place], "-".join(str(n) for n in six_numbers(rng))))
        out.append("")
    return out


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(lotto_history.DATA, "PRETEST.TXT")
    lotto_history.write_dos_text(output, lines(lotto_history.drawings()))


if __name__ == "__main__":
    main()

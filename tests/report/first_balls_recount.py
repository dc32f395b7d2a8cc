#!/usr/bin/env python3
"""A second count of selection 4 (the first balls of the winning drawings)
straight from WINNGNOS.TXT: lists in runs of two or more ascending lists are
left out, and chi-square's tail of the fifty counts comes from its closed
form for odd degrees of freedom. Prints: drawings, statistic, p-value."""
import math
import re
import sys

lists = []
with open(sys.argv[1], encoding="latin-1") as f:
    for line in f:
        m = re.match(r"\s*(\d\d/\d\d/\d\d)\s+(\d+(?:-\d+){5})\s*$", line)
        if m:
            lists.append([int(n) for n in m.group(2).split("-")])

ascending = [all(a < b for a, b in zip(n, n[1:])) for n in lists]
kept = []
for i, n in enumerate(lists):
    in_run = ascending[i] and ((i > 0 and ascending[i - 1]) or (i + 1 < len(lists) and ascending[i + 1]))
    if not in_run:
        kept.append(n[0])

counts = [kept.count(k) for k in range(1, 51)]
expected = len(kept) / 50
x = sum((c - expected) ** 2 / expected for c in counts)


def odd_df_tail(x, df):
    # Q = erfc(sqrt(x/2)) + sqrt(2x/pi) e^(-x/2) (1 + x/3 + x^2/(3*5) + ...), (df-1)/2 terms
    term, total = 1.0, 0.0
    for r in range(1, (df - 1) // 2 + 1):
        total += term
        term *= x / (2 * r + 1)
    return math.erfc(math.sqrt(x / 2)) + math.sqrt(2 * x / math.pi) * math.exp(-x / 2) * total


print(len(kept), repr(x), repr(odd_df_tail(x, 49)))

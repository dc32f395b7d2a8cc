#!/usr/bin/env python3
"""Makes data/WINNGNOS.TXT, the published list of winning numbers, from the
sample history in tools/data/lotto-texas-6of50.csv.

Usage: make_winngnos.py [OUTPUT]

The layout is that of the lottery's printed list: a title, column headings,
one drawing per line newest first (mm/dd/yy, two blanks, the six numbers in
the order drawn, without leading zeros, joined by "-"), and after the list a
Winners/Prize section, which the program does not import.
"""
import os
import sys

import lotto_history


def lines(history):
    newest, oldest = history[0][0], history[-1][0]
    out = [
        "                              LOTTO TEXAS",
        "                  Past Winning Numbers - 6 of 50 Game",
        "          Drawings of %s through %s - newest drawing first"
        % (oldest.strftime("%m/%d/%y"), newest.strftime("%m/%d/%y")),
        "",
        "Draw Date Winning Numbers",
        "--------- -----------------",
    ]
    for date, numbers in history:
        out.append("%s  %s" % (date.strftime("%m/%d/%y"), "-".join(str(n) for n in numbers)))
    out += [
        "",
        "Numbers are listed in the order drawn; before 10/23/93 in ascending order.",
        "",
        "Winners/Prize Amounts",
        "Match 6 of 6 - jackpot, shared by all tickets matching six numbers",
        "Match 5 of 6 - pari-mutuel prize",
        "Match 4 of 6 - pari-mutuel prize",
        "Match 3 of 6 - fixed prize",
        "%s  see the lottery's prize report for the amounts paid" % newest.strftime("%m/%d/%y"),
    ]
    return out


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(lotto_history.DATA, "WINNGNOS.TXT")
    lotto_history.write_dos_text(output, lines(lotto_history.drawings()))


if __name__ == "__main__":
    main()

"""The sample history of the Texas "6 of 50" lotto, shared by the data generators.

tools/data/lotto-texas-6of50.csv holds every drawing from 11/14/1992 to
07/15/2000, newest first, with the numbers in the order the balls were drawn
(before 10/23/1993 the lottery listed them in ascending order).
"""
import csv
import datetime
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CSV = os.path.join(HERE, "data", "lotto-texas-6of50.csv")
DATA = os.path.join(os.path.dirname(HERE), "data")


def drawings(path=CSV):
    """(date, [six numbers]) for every drawing, newest first."""
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    result = []
    for row in rows:
        date = datetime.datetime.strptime(row["date"], "%m/%d/%Y").date()
        result.append((date, [int(row["ball%d" % i]) for i in range(1, 7)]))
    return result


def write_dos_text(path, lines):
    """Writes lines ended by CR LF."""
    with open(path, "w", newline="", encoding="ascii") as f:
        for line in lines:
            f.write(line + "\r\n")

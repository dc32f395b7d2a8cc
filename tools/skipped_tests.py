#!/usr/bin/env python3
"""Lists the tests a ctest run skipped, each with its reason, from the run's
JUnit file (ctest --output-junit; the test presets write junit.xml).

Usage: skipped_tests.py BUILD/junit.xml...

ctest prints a skipped test's reason only under -V: here it is the message
of GTEST_SKIP() (the lines between "Skipped" and "[  SKIPPED ]" in the
test's output), or a script's "skipped: ..." line.
"""
import sys
import xml.etree.ElementTree as ElementTree


def reason(case):
    out = case.find("system-out")
    lines = (out.text or "").splitlines() if out is not None else []
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):  # GTEST_SKIP(): where, then the message
            said = []
            for following in lines[i + 1:]:
                if following.startswith("[  SKIPPED ]"):
                    break
                said.append(following.strip())
            return " ".join(s for s in said if s) or "no reason given"
        if line.startswith("skipped: "):
            return line[len("skipped: "):]
    skipped = case.find("skipped")
    return skipped.get("message", "no reason given") if skipped is not None else "no reason given"


def main(paths):
    for path in paths:
        cases = [c for c in ElementTree.parse(path).getroot().iter("testcase") if c.get("status") == "notrun"]
        print("%s: %d test%s skipped" % (path, len(cases), "" if len(cases) == 1 else "s"))
        for case in cases:
            print("  %s: %s" % (case.get("name"), reason(case)))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))

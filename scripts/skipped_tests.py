#!/usr/bin/env python3
"""Names each test that CTest reported as skipped, with the reason the test gave.

    python3 scripts/skipped_tests.py build-test/tests.xml

Reads the JUnit file that a test preset of CMakePresets.json has ctest write. The reason is the test's own line:
"SKIP   : Class::function() reason" from a QtTest program, "SKIPPED: reason" from a script. A missing file
(ctest did not get to write it) is not an error: there is nothing to report then.
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

REASON = re.compile(r"^(SKIP   : |SKIPPED: )")


def reason(output):
    lines = [line.strip() for line in (output or "").splitlines() if line.strip()]
    reasons = [line for line in lines if REASON.match(line)]
    if reasons:
        return reasons[0]
    return lines[-1] if lines else "(the test said nothing)"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    if not os.path.exists(path):
        return 0
    skipped = []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is not None:
            skipped.append((case.get("name"), reason(case.findtext("system-out"))))
    if skipped:
        print("Skipped, with the reasons the tests gave:")
        for name, why in skipped:
            print("  %s: %s" % (name, why))
    return 0


if __name__ == "__main__":
    sys.exit(main())

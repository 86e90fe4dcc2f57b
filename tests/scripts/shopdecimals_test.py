#!/usr/bin/env python3
"""The domain takes the shop's decimals from its callers: no file of
src/domain but the account's loading of the settings row (account/homeinfo)
names the process-wide `pos::decimalplaces`, in code or in a comment. A small
tree shows that the check names a use elsewhere, whatever its spacing, split
over lines too, and a file that opens the namespace to use the bare name.

    shopdecimals_test.py path/to/src
"""
import re
import sys

import sourceguard

# The name, however spaced or split over lines; or the namespace opened,
# after which the bare name is the same global.
USE = re.compile(r"\bpos\s*::\s*decimalplaces\b|\busing\s+namespace\s+pos\s*;")
ALLOWED = ("domain/account/homeinfo.h", "domain/account/homeinfo.cpp")


def users(root):
    return sourceguard.found(root, USE, ALLOWED, "domain")


def main():
    cases = (
        ("domain/account/homeinfo.cpp", "pos::decimalplaces = 3;", False),
        ("domain/cashbox/boxmoney.cpp", "checkAmount(pos::decimalplaces, value)", True),
        ("domain/reports/sums.h", "// rounded to pos :: decimalplaces", True),
        ("domain/reports/split.cpp", "const int places = pos::\n    decimalplaces;", True),
        ("domain/reports/opened.cpp", "using namespace pos;\nconst int places = decimalplaces;", True),
        ("domain/reports/other.cpp", "using namespace posting;", False),
        ("domain/sales/input.h", "int decimalplaces = 2;", False),
        ("ui/counter/shop.cpp", "pos::decimalplaces = m_state.decimalplaces;", False),
    )
    return sourceguard.run(sys.argv[1], users, "reads the shop's decimals beside its callers", cases, "shop decimals")


if __name__ == "__main__":
    sys.exit(main())

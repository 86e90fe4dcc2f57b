#!/usr/bin/env python3
"""The domain takes the shop's decimals from its callers: no file of
src/domain but the account's loading of the settings row (account/homeinfo)
names the process-wide `pos::decimalplaces`, in code or in a comment. A small
tree shows that the check names a use elsewhere, whatever its spacing.

    shopdecimals_test.py path/to/src
"""
import os
import re
import sys
import tempfile

USE = re.compile(r"\bpos\s*::\s*decimalplaces\b")
ALLOWED = ("domain/account/homeinfo.h", "domain/account/homeinfo.cpp")


def users(root):
    found = []
    domain = os.path.join(root, "domain")
    for dirpath, _, files in os.walk(domain):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel in ALLOWED:
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    if USE.search(line):
                        found.append(f"{rel}:{number}: {line.strip()}")
    return found


def main():
    faults = [f"reads the shop's decimals beside its callers: {u}" for u in users(sys.argv[1])]
    with tempfile.TemporaryDirectory() as d:
        cases = (
            ("domain/account/homeinfo.cpp", "pos::decimalplaces = 3;", False),
            ("domain/cashbox/boxmoney.cpp", "checkAmount(pos::decimalplaces, value)", True),
            ("domain/reports/sums.h", "// rounded to pos :: decimalplaces", True),
            ("domain/sales/input.h", "int decimalplaces = 2;", False),
            ("ui/counter/shop.cpp", "pos::decimalplaces = m_state.decimalplaces;", False),
        )
        for path, line, _ in cases:
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(line + "\n")
        named = users(d)
        for path, _, wrong in cases:
            said = any(n.startswith(path + ":") for n in named)
            if said != wrong:
                faults.append(f"{path}: {'not named' if wrong else 'named'}")
    if faults:
        print("\n".join(faults))
        return 1
    print("shop decimals: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

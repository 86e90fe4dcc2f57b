#!/usr/bin/env python3
"""The stock of a product moves through one door: no file of src/ but the
door itself and the start's repair of stored noise writes
`products2.product_quantity` by an UPDATE of its own. A small tree shows that
the check names a writer elsewhere, whatever its spacing and case.

    stockwriters_test.py path/to/src
"""
import os
import re
import sys
import tempfile

WRITE = re.compile(r"\bSET\s+product_quantity\b", re.IGNORECASE)
ALLOWED = ("domain/posting/stockdoor.cpp", "data/startup/repairs.cpp")


def writers(root):
    found = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel in ALLOWED:
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    if WRITE.search(line):
                        found.append(f"{rel}:{number}: {line.strip()}")
    return found


def main():
    faults = [f"writes the stock beside its door: {w}" for w in writers(sys.argv[1])]
    with tempfile.TemporaryDirectory() as d:
        cases = (
            ("domain/posting/stockdoor.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', False),
            ("domain/sales/writer.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', True),
            ("domain/stock/loose.h", '"update products2 set  PRODUCT_QUANTITY=1"', True),
            ("domain/catalogue/reader.cpp", '"SELECT product_quantity FROM products2"', False),
        )
        for path, line, _ in cases:
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(line + "\n")
        named = writers(d)
        for path, _, wrong in cases:
            said = any(n.startswith(path + ":") for n in named)
            if said != wrong:
                faults.append(f"{path}: {'not named' if wrong else 'named'}")
    if faults:
        print("\n".join(faults))
        return 1
    print("stock writers: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

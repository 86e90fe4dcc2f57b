#!/usr/bin/env python3
"""The stock of a product moves through one door: no file of src/ but the
door itself and the start's repair of stored noise writes
`products2.product_quantity` by an UPDATE of its own. A small tree shows that
the check names a writer elsewhere, whatever its spacing and case.

    stockwriters_test.py path/to/src
"""
import re
import sys

import sourceguard

WRITE = re.compile(r"\bSET\s+product_quantity\b", re.IGNORECASE)
ALLOWED = ("domain/posting/stockdoor.cpp", "data/startup/repairs.cpp")


def writers(root):
    return sourceguard.found(root, WRITE, ALLOWED)


def main():
    cases = (
        ("domain/posting/stockdoor.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', False),
        ("domain/sales/writer.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', True),
        ("domain/stock/loose.h", '"update products2 set  PRODUCT_QUANTITY=1"', True),
        ("domain/catalogue/reader.cpp", '"SELECT product_quantity FROM products2"', False),
    )
    return sourceguard.run(sys.argv[1], writers, "writes the stock beside its door", cases, "stock writers")


if __name__ == "__main__":
    sys.exit(main())

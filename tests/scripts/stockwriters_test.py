#!/usr/bin/env python3
"""The stock of a product moves through one door: no file of src/ but the
door itself, the start's repair of stored noise and the product form writes
`products2.product_quantity` by an UPDATE of its own. A statement is read as
its string literals make it (split over lines, joined by `+`), and the stock
is a write wherever it stands in the SET list: first, after other columns,
in a list of columns set at once, whatever the spacing, quoting and case. A
small tree shows that the check names each such writer elsewhere and passes
a read of the stock.

    stockwriters_test.py path/to/src
"""
import re
import sys

import sourceguard

# The column as SQL may name it: bare or quoted.
_COLUMN = r"""(?:"|`|\[)?product_quantity(?:"|`|\])?"""
# An UPDATE's SET list, up to its WHERE or the statement's end, in which the
# stock is a column set: as the first, after a comma, or inside a list of
# columns set together ("SET (a, product_quantity) = (?, ?)").
WRITE = re.compile(
    r"\bUPDATE\b(?:(?!;).)*?\bSET\b"
    r"(?:(?:(?:(?!\bWHERE\b|;).)*?,)?\s*" + _COLUMN + r"\s*=(?!=)"
    r"|\s*\((?:[^()=;]*,)?\s*" + _COLUMN + r"\s*(?:,[^()=;]*)?\)\s*=(?!=))",
    re.IGNORECASE | re.DOTALL)
# The door; the start's repair of stored noise; the product form, which
# writes the record as typed, its stock with the rest of the row.
ALLOWED = ("domain/posting/stockdoor.cpp", "data/startup/repairs.cpp", "domain/catalogue/productupdate.cpp")


def writers(root):
    return sourceguard.found(root, WRITE, ALLOWED, pieces=sourceguard.statements)


def main():
    cases = (
        ("domain/posting/stockdoor.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', False),
        ("domain/sales/writer.cpp", 'QStringLiteral("UPDATE products2 SET product_quantity = ?")', True),
        ("domain/stock/loose.h", '"update products2 set  PRODUCT_QUANTITY=1"', True),
        ("domain/stock/second.cpp", 'QStringLiteral("UPDATE products2 SET name = ?, product_quantity = ? WHERE id = ?")',
         True),
        ("domain/stock/spaced.cpp", '"UPDATE products2\\tSET name=?,\\n product_quantity\\t= product_quantity - ?"', True),
        ("domain/stock/quoted.cpp", '"UPDATE products2 SET price = ?, \\"product_quantity\\" = ?"', True),
        ("domain/stock/split.cpp",
         'const auto q = QStringLiteral("UPDATE products2 SET product_price = ?, "\n'
         '                              "product_quantity = ? WHERE product_id = ?");', True),
        ("domain/stock/joined.cpp",
         'db.exec(QStringLiteral("UPDATE products2 SET product_price = ?, ")\n'
         '        + QStringLiteral("product_quantity = ?"), {price, stock});', True),
        ("domain/stock/together.cpp", '"UPDATE products2 SET (product_price, product_quantity) = (?, ?)"', True),
        ("domain/stock/raw.cpp", 'R"sql(UPDATE products2\nSET name = ?,\nproduct_quantity = ?)sql"', True),
        ("domain/catalogue/reader.cpp", '"SELECT product_quantity FROM products2"', False),
        ("domain/catalogue/where.cpp", '"UPDATE products2 SET product_price = ? WHERE product_quantity = 0"', False),
        ("domain/catalogue/reads.cpp", '"UPDATE products2 SET product_cost = max(product_cost, product_quantity)"',
         False),
        ("domain/catalogue/said.cpp", '// An UPDATE that would SET product_quantity = 0 is the door\'s alone.', False),
        ("domain/catalogue/apart.cpp",
         'db.exec(QStringLiteral("UPDATE products2 SET name = ?"), {name});\n'
         'db.exec(QStringLiteral("SELECT 1 WHERE product_quantity = 0"));', False),
    )
    return sourceguard.run(sys.argv[1], writers, "writes the stock beside its door", cases, "stock writers")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""tools/floors.py on the program's code and on a small tree: the program's
own folders stand in their floors in every layer the tool covers (data/
among them), and each
kind of include out of place is named while those in place are not.

    floors_test.py path/to/floors.py path/to/src
"""
import os
import subprocess
import sys
import tempfile

# A file (under its layer), what it includes, and whether the check names
# that include.
CASES = (
    ("ui/widgets/button.h", "ui/widgets/icons.h", False),
    ("ui/widgets/field.cpp", "base/money.h", False),
    ("ui/widgets/picker.cpp", "domain/catalogue/products.h", True),
    ("ui/widgets/frame.cpp", "ui/shell/navigator.h", True),
    ("ui/shell/screens.cpp", "ui/counter/shop.h", True),
    ("ui/shell/frame.cpp", "ui/widgets/icons.h", False),
    ("ui/returns/entry.cpp", "ui/scanning/invoicenumberdialog.h", False),
    ("ui/returns/face.cpp", "ui/parties/partyhub.h", True),
    ("ui/scanning/menu.cpp", "ui/returns/returnentry.h", True),
    ("ui/counter/menu.cpp", "ui/returns/returnentry.h", False),
    ("ui/counter/pay.cpp", "ui/clients/clientinfodialog.h", True),
    ("ui/purchases/checkout.cpp", "ui/counter/countermenu.h", True),
    ("ui/updates/notice.cpp", "ui/home/modernhomescreen.h", True),
    ("ui/stock/tools.cpp", "ui/products/sectionparts.h", False),
    ("ui/stock/list.cpp", "ui/screens/allscreens.h", True),
    ("ui/screens/allscreens.cpp", "ui/counter/shop.h", False),
    ("ui/shared/old.h", "ui/widgets/icons.h", True),
    ("ui/loose.h", "ui/widgets/icons.h", True),
    ("ui/counter/pay/dialog.cpp", "ui/counter/shop.h", False),
    ("domain/posting/door.cpp", "domain/posting/postingguard.h", False),
    ("domain/posting/guard.cpp", "domain/catalogue/productrecord.h", True),
    ("domain/account/login.cpp", "domain/settings/shopsettings.h", True),
    ("domain/cashbox/box.cpp", "domain/catalogue/productrecord.h", False),
    ("domain/cashbox/list.cpp", "domain/parties/party.h", True),
    ("domain/parties/register.cpp", "domain/suppliers/supplierrecord.h", True),
    ("domain/clients/codes.h", "domain/suppliers/suppliercodes.h", True),
    ("domain/sales/lines.h", "domain/counter/shopstate.h", True),
    ("domain/counter/pay.cpp", "domain/sales/cashsale.h", False),
    ("domain/reports/profit.cpp", "domain/purchases/records.h", False),
    ("domain/purchases/lines.cpp", "domain/reports/reportsql.h", True),
    ("domain/loose.h", "domain/posting/postingguard.h", True),
    ("domain/basket/old.h", "domain/posting/postingguard.h", True),
    ("documents/engine/page.cpp", "documents/common/printjob.h", True),
    ("documents/common/job.cpp", "documents/engine/document.h", False),
    ("documents/sales/ticket.cpp", "documents/parties/gnpdf.h", True),
    ("documents/purchases/invoice.cpp", "documents/sales/ticketpdf.h", False),
    ("documents/reports/sheet.cpp", "documents/products/catalogue.h", True),
    ("documents/labels/sheet.cpp", "domain/catalogue/productrecord.h", False),
    ("data/sqldb.cpp", "data/ownobjects.h", False),
    ("data/datafilecheck.cpp", "data/startup/startsequence.h", True),
    ("data/ownobjects.cpp", "data/startup/repairs.h", True),
    ("data/startup/repairs.cpp", "data/sqldb.h", False),
    ("data/startup/seeds.cpp", "data/startup/repairs.h", False),
    ("data/startup/seeds.cpp", "data/ownobjects.h", False),
    ("data/old/file.cpp", "data/sqldb.h", True),
)


def run(script, root, *layers):
    done = subprocess.run([sys.executable, script, root, *layers], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    script, src = sys.argv[1], sys.argv[2]
    faults = []
    code, out = run(script, src)
    if code != 0:
        faults.append("the program's code is out of its floors:\n" + out)
    with tempfile.TemporaryDirectory() as d:
        for path, target, _ in CASES:
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "a", encoding="utf-8") as f:
                f.write(f'#include "{target}"\n')
        code, out = run(script, d)
        named = out.splitlines()
        for path, target, wrong in CASES:
            said = any(line.startswith(path) and (target in line or "no folder" in line
                                                  or "no floor" in line) for line in named)
            if said != wrong:
                faults.append(f"{path} including {target}: {'not named' if wrong else 'named'}")
        if code != 1:
            faults.append(f"a tree with includes out of place ends with {code}, not 1")
        # Each layer fails on its own.
        for layer in ("ui", "domain", "documents", "data"):
            code, _ = run(script, d, layer)
            if code != 1:
                faults.append(f"the layer {layer} out of place ends with {code}, not 1")
    if faults:
        print("\n".join(faults))
        return 1
    print("floors: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

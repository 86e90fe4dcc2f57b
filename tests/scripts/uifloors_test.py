#!/usr/bin/env python3
"""tools/ui_floors.py on the screens' code and on a small tree: the program's
own folders stand in their floors, and each kind of include out of place is
named while those in place are not.

    uifloors_test.py path/to/ui_floors.py path/to/src/ui
"""
import os
import subprocess
import sys
import tempfile

# A file, what it includes, and whether the check names that include.
CASES = (
    ("widgets/button.h", "ui/widgets/icons.h", False),
    ("widgets/field.cpp", "base/money.h", False),
    ("widgets/picker.cpp", "domain/catalogue/products.h", True),
    ("widgets/frame.cpp", "ui/shell/navigator.h", True),
    ("shell/screens.cpp", "ui/counter/shop.h", True),
    ("shell/frame.cpp", "ui/widgets/icons.h", False),
    ("returns/entry.cpp", "ui/scanning/invoicenumberdialog.h", False),
    ("returns/face.cpp", "ui/parties/partyhub.h", True),
    ("scanning/menu.cpp", "ui/returns/returnentry.h", True),
    ("counter/menu.cpp", "ui/returns/returnentry.h", False),
    ("counter/pay.cpp", "ui/clients/clientinfodialog.h", True),
    ("purchases/checkout.cpp", "ui/counter/countermenu.h", True),
    ("updates/notice.cpp", "ui/home/modernhomescreen.h", True),
    ("stock/tools.cpp", "ui/products/sectionparts.h", False),
    ("stock/list.cpp", "ui/screens/allscreens.h", True),
    ("screens/allscreens.cpp", "ui/counter/shop.h", False),
    ("shared/old.h", "ui/widgets/icons.h", True),
    ("loose.h", "ui/widgets/icons.h", True),
    ("counter/pay/dialog.cpp", "ui/counter/shop.h", False),
)


def run(script, root):
    done = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
    return done.returncode, done.stdout


def main():
    script, tree = sys.argv[1], sys.argv[2]
    faults = []
    code, out = run(script, tree)
    if code != 0:
        faults.append("the program's screens are out of their floors:\n" + out)
    with tempfile.TemporaryDirectory() as d:
        for number, (path, target, _) in enumerate(CASES):
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "a", encoding="utf-8") as f:
                f.write(f'#include "{target}"\n')
        code, out = run(script, d)
        named = out.splitlines()
        for path, target, wrong in CASES:
            said = any(line.startswith(f"ui/{path}") and (target in line or "no folder" in line
                                                        or "no floor" in line) for line in named)
            if said != wrong:
                faults.append(f"{path} including {target}: {'not named' if wrong else 'named'}")
        if code != 1:
            faults.append(f"a tree with includes out of place ends with {code}, not 1")
    if faults:
        print("\n".join(faults))
        return 1
    print("ui_floors: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the screens' code stands in floors (README, "Layout").

Each folder of src/ui stands on one floor. A file may include the headers of
its own folder and of the floors below its own, never of a floor above nor of
another folder of its own floor: the areas do not include one another, and
the bottom floor includes no domain header. A folder that stands on no floor
is an error too, so that a new folder is given its place.

    ui_floors.py SRC_UI      prints each include out of place; fails if any
"""
import os
import re
import sys

# From the bottom up. The folders of one floor are side by side.
FLOORS = [
    ("widgets",),
    ("shell",),
    ("products",),
    ("scanning",),
    ("returns",),
    ("parties",),
    ("about", "account", "cashbox", "catalogue", "clients", "counter", "home",
     "purchases", "reports", "settings", "stock", "suppliers", "updates"),
    ("screens",),
]
# What the bottom floor may not include beside the floors above it.
NOT_IN_WIDGETS = ("domain/",)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(folder):
    for level, folders in enumerate(FLOORS):
        if folder in folders:
            return level
    return None


def faults(root):
    found = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            folder = rel.split("/")[0]
            if "/" not in rel:
                found.append(f"ui/{rel}: stands in no folder")
                continue
            level = floor_of(folder)
            if level is None:
                found.append(f"ui/{rel}: the folder ui/{folder} stands on no floor")
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    where = f"ui/{rel}:{number}: includes {target}"
                    if folder == "widgets" and target.startswith(NOT_IN_WIDGETS):
                        found.append(f"{where}, a domain header below the domain's screens")
                        continue
                    if not target.startswith("ui/"):
                        continue
                    other = target.split("/")[1]
                    if other == folder:
                        continue
                    other_level = floor_of(other)
                    if other_level is None:
                        found.append(f"{where}, from a folder that stands on no floor")
                    elif other_level > level:
                        found.append(f"{where}, from a floor above ui/{folder}")
                    elif other_level == level:
                        found.append(f"{where}, from beside ui/{folder} on its floor")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = faults(argv[1])
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} includes out of their floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

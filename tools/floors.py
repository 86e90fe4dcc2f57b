#!/usr/bin/env python3
"""Checks that the code of the layers that hold areas stands in floors
(README, "Layout").

Each folder of such a layer stands on one floor. A file may include the
headers of its own folder and of the floors below its own, never of a floor
above nor of another folder of its own floor: the areas do not include one
another. A folder that stands on no floor is an error too, so that a new
folder is given its place. The screens' bottom floor includes no domain
header either. In data/ the files of the layer's own folder (".": the open,
SqlDb and the program's own objects) stand below the start's steps.

    floors.py SRC [LAYER...]   prints each include out of place in the
                               layers named (all of them when none); fails if any
"""
import os
import re
import sys

# Per layer, its folders from the bottom up; the folders of one floor are
# side by side.
FLOORS = {
    "ui": [
        ("widgets",),
        ("shell",),
        ("products",),
        ("scanning",),
        ("returns",),
        ("parties",),
        ("about", "account", "cashbox", "catalogue", "clients", "counter", "home",
         "purchases", "reports", "settings", "stock", "suppliers", "updates"),
        ("screens",),
    ],
    "domain": [
        ("account", "alerts", "posting", "settings"),
        ("catalogue",),
        ("cashbox", "stock"),
        ("parties",),
        ("clients", "suppliers"),
        ("sales", "vouchers"),
        ("counter",),
        ("returns",),
        ("purchases",),
        ("reports",),
    ],
    "documents": [
        ("engine",),
        ("common",),
        ("labels", "sales", "cashbox", "parties", "reports"),
        ("products", "purchases"),
    ],
    "data": [
        (".",),
        ("startup",),
    ],
}
# The folder of a path under its layer: "." for a file of the layer's own
# folder.
def folder_of(rel):
    return rel.split("/")[0] if "/" in rel else "."

# What a layer's folder may not include beside the floors above it.
FORBIDDEN = {("ui", "widgets"): ("domain/",)}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def floor_of(layer, folder):
    for level, folders in enumerate(FLOORS[layer]):
        if folder in folders:
            return level
    return None


def faults_in(layer, root):
    found = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            folder = folder_of(rel)
            if folder == "." and floor_of(layer, folder) is None:
                found.append(f"{layer}/{rel}: stands in no folder")
                continue
            level = floor_of(layer, folder)
            if level is None:
                found.append(f"{layer}/{rel}: the folder {layer}/{folder} stands on no floor")
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    where = f"{layer}/{rel}:{number}: includes {target}"
                    if target.startswith(FORBIDDEN.get((layer, folder), ())):
                        found.append(f"{where}, a header below which {layer}/{folder} stands")
                        continue
                    if not target.startswith(layer + "/"):
                        continue
                    other = folder_of(target[len(layer) + 1:])
                    if other == folder:
                        continue
                    other_level = floor_of(layer, other)
                    if other_level is None:
                        found.append(f"{where}, from a folder that stands on no floor")
                    elif other_level > level:
                        found.append(f"{where}, from a floor above {layer}/{folder}")
                    elif other_level == level:
                        found.append(f"{where}, from beside {layer}/{folder} on its floor")
    return found


def faults(src, layers):
    found = []
    for layer in layers:
        found += faults_in(layer, os.path.join(src, layer))
    return found


def main(argv):
    layers = argv[2:] or list(FLOORS)
    if len(argv) < 2 or any(layer not in FLOORS for layer in layers):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = faults(argv[1], layers)
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} includes out of their floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

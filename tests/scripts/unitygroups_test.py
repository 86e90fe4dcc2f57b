#!/usr/bin/env python3
"""tools/unity_groups.py on a few small files: which may share a unit of
the unity build and which must stay apart, by the names their headers
bring in.

    unitygroups_test.py path/to/unity_groups.py
"""
import os
import subprocess
import sys
import tempfile

FILES = {
    "h/sales.h": "#pragma once\nnamespace sales {\nint total();\n}\n",
    "h/doc.h": "#pragma once\nnamespace doc {\nstruct Column { int width; };\n}\n",
    "h/limits.h": "#pragma once\n#define kLimit 10\n",
    # Includes a header that declares a namespace sales, through another.
    "h/report.h": '#pragma once\n#include "sales.h"\nint report();\n',
    "reads_sales.cpp": '#include "h/report.h"\nint twice() { return 2 * report(); }\n',
    # A helper of the same name as that namespace.
    "helper_sales.cpp": "namespace {\nint sales() { return 1; }\n}\nint once() { return sales(); }\n",
    # The same name for the same type, each for itself.
    "h/model.h": "#pragma once\nstruct Model { enum Column { A, B }; };\n",
    "alias_a.cpp": '#include "h/model.h"\nnamespace {\nusing Column = Model::Column;\n}\nint a() { return Column(Model::A); }\n',
    "alias_b.cpp": '#include "h/model.h"\nnamespace {\nusing Column = Model::Column;\n}\nint b() { return Column(Model::B); }\n',
    # A Column of its own where a header's is in namespace doc.
    "own_column.cpp": "namespace {\nstruct Column { int x; };\n}\nint x() { return Column{1}.x; }\n",
    "doc_column.cpp": '#include "h/doc.h"\nint w() { return doc::Column{3}.width; }\n',
    # A header's macro and a name of another file.
    "macro.cpp": '#include "h/limits.h"\nint limit() { return 1; }\n',
    "named_like_macro.cpp": "namespace {\nconst int kLimit = 4;\n}\nint other() { return kLimit; }\n",
}

# Two files, and whether they may share a unit.
CASES = (
    ("reads_sales.cpp", "helper_sales.cpp", False),
    ("macro.cpp", "named_like_macro.cpp", False),
    ("alias_a.cpp", "alias_b.cpp", True),
    ("own_column.cpp", "doc_column.cpp", True),
)


def main():
    script = sys.argv[1]
    with tempfile.TemporaryDirectory() as d:
        for name, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(d, name)), exist_ok=True)
            with open(os.path.join(d, name), "w", encoding="utf-8") as f:
                f.write(text)
        # Each pair the two files of a target of its own.
        listing = os.path.join(d, "list.txt")
        with open(listing, "w", encoding="utf-8") as f:
            for k, (a, b, _) in enumerate(CASES):
                for n in (a, b):
                    f.write(f"t{k}\t{os.path.join(d, n)}\t{os.path.join(d, n)}\n")
        units_file = os.path.join(d, "units.txt")
        subprocess.run([sys.executable, script, "24", listing, units_file], check=True)
        unit = {}
        with open(units_file, encoding="utf-8") as f:
            for line in f:
                _, u, path = line.rstrip("\n").split("\t")
                unit[os.path.relpath(path, d)] = u
    faults = []
    for a, b, together in CASES:
        if (unit[a] == unit[b]) != together:
            faults.append(f"{a} and {b}: {'apart' if together else 'in one unit'}")
    if faults:
        print("\n".join(faults))
        return 1
    print("unity_groups: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

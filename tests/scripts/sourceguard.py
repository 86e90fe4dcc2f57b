"""What the source guards share: the lines of src/ that a pattern finds
outside the files allowed it, and a small tree that shows the guard names a
line it must and passes one it must not."""
import os
import tempfile


def found(root, pattern, allowed, under=""):
    """Every line of the .h and .cpp files below root/under that matches
    pattern, but in the files allowed (paths relative to root)."""
    lines = []
    for dirpath, _, files in os.walk(os.path.join(root, under)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel in allowed:
                continue
            with open(path, encoding="utf-8") as text:
                for number, line in enumerate(text, 1):
                    if pattern.search(line):
                        lines.append(f"{rel}:{number}: {line.strip()}")
    return lines


def run(src, find, fault, cases, name):
    """The guard over src (find: root -> lines), then over a small tree of
    cases (path, line, must be named); prints and gives the exit status."""
    faults = [f"{fault}: {line}" for line in find(src)]
    with tempfile.TemporaryDirectory() as d:
        for path, line, _ in cases:
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(line + "\n")
        named = find(d)
        for path, _, wrong in cases:
            said = any(n.startswith(path + ":") for n in named)
            if said != wrong:
                faults.append(f"{path}: {'not named' if wrong else 'named'}")
    if faults:
        print("\n".join(faults))
        return 1
    print(f"{name}: ok")
    return 0

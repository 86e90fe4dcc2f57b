"""What the source guards share: the places of src/ that a pattern finds
outside the files allowed it, and a small tree that shows the guard names a
place it must and passes one it must not."""
import os
import re
import tempfile


def whole(source):
    """The file as it is, one piece: a form split over lines is found too."""
    return [(1, source)]


# A C++ string literal, raw or not, with its prefix; and what may stand
# between two literals that the compiler or the query's own `+` joins into
# one text (spacing, a line's end, a wrapper such as QStringLiteral).
_LITERAL = re.compile(r'(?:u8|[uUL])?R"([^()\\\s]{0,16})\((.*?)\)\1"|(?:u8|[uUL])?"((?:[^"\\\n]|\\.)*)"', re.DOTALL)
_COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.DOTALL)
# A literal's escapes as the text has them: a tab or a line's end is spacing
# to SQL, a quote is a quote.
_ESCAPE = re.compile(r'\\(.)', re.DOTALL)
_ESCAPES = {"t": "\t", "n": "\n", "r": "\r", '"': '"', "'": "'", "\\": "\\"}
_JOINS = re.compile(r'^(?:\s|\+|\(|\)|QStringLiteral|QLatin1String|QLatin1StringView|QString|::|fromUtf8|fromLatin1)*$')


def statements(source):
    """The texts the file's string literals make: literals next to each
    other (split over lines, or joined by `+`) as one text, each with the
    line it starts on. Comments are left out: they write nothing."""
    # A comment is blanked, its line ends kept, so that the lines still count.
    code = _COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), source)
    pieces = []
    text, line, end = None, 0, 0
    for m in _LITERAL.finditer(code):
        between = code[end:m.start()]
        body = m.group(2) if m.group(2) is not None else _ESCAPE.sub(lambda e: _ESCAPES.get(e.group(1), " "), m.group(3))
        if text is not None and _JOINS.match(between):
            text += body
        else:
            if text is not None:
                pieces.append((line, text))
            text, line = body, code.count("\n", 0, m.start()) + 1
        end = m.end()
    if text is not None:
        pieces.append((line, text))
    return pieces


def found(root, pattern, allowed, under="", pieces=whole):
    """Every place in the .h and .cpp files below root/under that pattern
    matches in the pieces the file is read as, but in the files allowed
    (paths relative to root)."""
    places = []
    for dirpath, _, files in os.walk(os.path.join(root, under)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel in allowed:
                continue
            with open(path, encoding="utf-8") as text:
                source = text.read()
            lines = source.split("\n")
            for start, piece in pieces(source):
                for m in pattern.finditer(piece):
                    number = start + piece.count("\n", 0, m.start())
                    places.append(f"{rel}:{number}: {lines[number - 1].strip()}")
    return places


def run(src, find, fault, cases, name):
    """The guard over src (find: root -> places), then over a small tree of
    cases (path, text, must be named); prints and gives the exit status."""
    faults = [f"{fault}: {place}" for place in find(src)]
    with tempfile.TemporaryDirectory() as d:
        for path, text, _ in cases:
            full = os.path.join(d, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text + "\n")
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

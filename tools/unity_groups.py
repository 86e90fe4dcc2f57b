#!/usr/bin/env python3
"""Sorts the sources of a target into unity units (see cmake/unity.cmake).

A unit compiles its files one after the other as one file, so a name that a
file declares for itself (in an anonymous namespace, static, a class or a
function of its own) would be seen by the files after it: a clash, or a call
that silently finds another overload. Two files share a unit only when
neither uses a name that the other declares at namespace scope. A file that
opens a namespace for the files after it (a file-scope `using namespace`)
shares its unit only with files that open none, which come first, or the
same ones.
A name also reaches the files after it through the headers a file includes
(a namespace, a class or a function one of our headers declares): two files
share a unit only when neither declares a name that the other's headers
declare and its own do not (a helper sales() and a header's namespace
sales), and a file that opens a namespace only when none of the names it
uses comes from the other's headers and not from its own.

    unity_groups.py SIZE LIST UNITS            sorts the files into units
    unity_groups.py SIZE LIST UNITS STAMP      checks that they still are

LIST has a line "<target> TAB <file> TAB <file to read>" per source (the
file read is the one the source includes, for a source made to include
another). UNITS gets a line "<target> TAB <unit> TAB <file>" per source, in
the order the files of a unit are to be compiled. The check fails, and
writes STAMP (which the build files depend on), when the sources no longer
sort into the same units.
"""
import hashlib
import json
import os
import re
import sys

KEYWORDS = set("""
alignas alignof and asm auto bool break case catch char char8_t char16_t char32_t class co_await
co_return co_yield concept const consteval constexpr constinit const_cast continue decltype default
delete do double dynamic_cast else enum explicit export extern false final float for friend goto if
inline int long mutable namespace new noexcept not nullptr operator or override private protected
public register reinterpret_cast requires return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while
""".split())

TOKEN = re.compile(r"[A-Za-z_]\w*|\d[\w'.]*|::|->|\S")


def strip(text):
    """The text without comments, literals and line continuations; the
    preprocessor lines apart."""
    text = text.replace("\\\n", " ")
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == '"':
            m = re.search(r'(?:u8|[uUL])?R$', "".join(out[-3:]))
            if m:
                # A raw string: R"delim( ... )delim"
                del out[len(out) - len(m.group(0)):]
                k = text.find("(", i)
                delim = text[i + 1:k]
                j = text.find(")" + delim + '"', k)
                i = n if j < 0 else j + len(delim) + 2
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                i = j + 1
            out.append(' "" ')
        elif c == "'" and not (out and out[-1].isdigit()):
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(" 0 ")
        else:
            out.append(c)
            i += 1
    code, directives = [], []
    for line in "".join(out).split("\n"):
        if line.lstrip().startswith("#"):
            directives.append(line.strip()[1:].strip())
        else:
            code.append(line)
    return "\n".join(code), directives


def declared_name(stmt):
    """The unqualified name a namespace-scope declaration declares, if any."""
    toks = [t for t in stmt if t != '""']
    # Leading template header.
    if toks and toks[0] == "template" and len(toks) > 1 and toks[1] == "<":
        depth, k = 0, 1
        while k < len(toks):
            if toks[k] == "<":
                depth += 1
            elif toks[k] == ">":
                depth -= 1
                if depth == 0:
                    break
            k += 1
        toks = toks[k + 1:]
    # Attributes.
    while len(toks) > 1 and toks[0] == "[" and toks[1] == "[":
        k = toks.index("]") + 2 if "]" in toks else len(toks)
        toks = toks[k:]
    if not toks:
        return None
    if toks[0] in ("struct", "class", "union", "enum"):
        k = 1
        while k < len(toks) and toks[k] in ("class", "struct", "alignas"):
            k += 1
        if k < len(toks) and re.match(r"[A-Za-z_]", toks[k]) and (k + 1 >= len(toks) or toks[k + 1] != "::"):
            return toks[k]
        return None
    if toks[0] == "using" or toks[0] == "namespace":
        if len(toks) > 2 and toks[2] == "=":
            return toks[1]
        return None
    if toks[0] == "typedef":
        idents = [t for t in toks if re.match(r"[A-Za-z_]", t) and t not in KEYWORDS]
        return idents[-1] if idents else None
    if re.fullmatch(r"[A-Z][A-Z0-9_]+", toks[0]) and len(toks) > 1 and toks[1] == "(":
        # A macro that declares something (TEST, Q_DECLARE_METATYPE):
        # named by the macro and its arguments.
        end = toks.index(")") if ")" in toks else len(toks)
        return "#" + " ".join(toks[:end + 1])
    depth = 0
    for k, t in enumerate(toks):
        if t in ("<",):
            depth += 1
        elif t == ">" and depth:
            depth -= 1
        elif depth == 0 and t in ("(", "=", "{", "[", ";", ","):
            if k == 0 or "operator" in toks[:k]:
                return None
            name = toks[k - 1]
            if not re.match(r"[A-Za-z_]", name) or name in KEYWORDS:
                return None
            if k >= 2 and toks[k - 2] == "::":
                return None
            return name
    # A variable with braces: "const Period march{...}" reaches here
    # without its "{".
    name = toks[-1]
    if re.match(r"[A-Za-z_]", name) and name not in KEYWORDS and (len(toks) < 2 or toks[-2] != "::") and len(toks) > 1:
        return name
    return None


class Source:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        code, directives = strip(text)
        tokens = TOKEN.findall(code)
        self.header = set()
        self.qnames = set()  # what it declares, by the namespaces it is in ("doc::Column")
        self.types = {}      # the names it gives a type (using X = T): T
        self.prefix = ""
        self.includes = re.findall(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', text, re.M)
        header = os.path.splitext(path)[0] + ".h"
        if header != path and os.path.exists(header):
            with open(header, encoding="utf-8", errors="replace") as f:
                self.header = set(TOKEN.findall(strip(f.read())[0]))
        # Names used unqualified: not those after ".", "->" or "::".
        self.uses = {t for k, t in enumerate(tokens)
                     if re.match(r"[A-Za-z_]", t) and (k == 0 or tokens[k - 1] not in (".", "->", "::"))}
        self.names = set()   # declared at namespace scope, unqualified
        self.opens = set()   # the namespaces it opens for the files after it
        self.aliases = {}    # the names it takes from a namespace (using a::b)
        for d in directives:
            # A macro reaches only the files after it that use its name.
            m = re.match(r"define\s+(\w+)", d)
            if m:
                self.names.add(m.group(1))
                self.qnames.add("#" + m.group(1))
        self.scan(tokens)
        # A file with main() stays alone: a program that has its own main
        # takes the other objects of a library without that one.
        if "main" in self.names:
            self.names.add("#alone")
            self.names.discard("main")

    def scan(self, tokens):
        stack = []  # "anon", "ns" (a named namespace, extern "C"), "class", "enum", "block"
        spaces = []  # the names of the namespaces open, "" for an anonymous one or extern "C"
        stmt = []
        enum_item = True
        for t in tokens:
            scope = stack[-1] if stack else "ns"
            anon = "anon" in stack
            self.prefix = "".join(n + "::" for n in spaces if n)
            if scope in ("block", "class"):
                if t == "{":
                    stack.append("block")
                elif t == "}":
                    stack.pop()
                continue
            if scope == "enum":
                if t == "{":
                    stack.append("block")
                elif t == "}":
                    stack.pop()
                elif t == ",":
                    enum_item = True
                elif enum_item and re.match(r"[A-Za-z_]", t):
                    self.names.add(t)
                    self.qnames.add(self.prefix + t)
                    enum_item = False
                continue
            # Namespace scope. A macro call without a semicolon after it
            # (Q_DECLARE_METATYPE(T)) ends its statement.
            if (len(stmt) > 2 and stmt[1] == "(" and stmt[-1] == ")" and re.fullmatch(r"[A-Z][A-Z0-9_]+", stmt[0])
                    and stmt.count("(") == stmt.count(")") and t not in ("{", ";", ":", "->")
                    and not re.fullmatch(r"const|override|noexcept|final", t)):
                self.declaration(stmt, anon)
                stmt = []
            if t == ";":
                self.declaration(stmt, anon)
                stmt = []
            elif t == "{":
                if stmt in (["namespace"], ["inline", "namespace"]):
                    stack.append("anon")
                    spaces.append("")
                elif stmt[:1] == ["namespace"] or stmt[:2] in (["inline", "namespace"], ["extern", '""']):
                    # namespace a::b { declares a, and b inside a.
                    name = "".join(x for x in stmt if x not in ("inline", "namespace", "extern", '""'))
                    qualified = self.prefix
                    for part in filter(None, name.split("::")):
                        self.qnames.add(qualified + part)
                        qualified += part + "::"
                    stack.append("ns")
                    spaces.append(name)
                else:
                    self.declaration(stmt, anon)
                    head = [x for x in stmt if x != "template"]
                    is_type = bool(head) and head[0] in ("struct", "class", "union", "enum") and "(" not in stmt and "=" not in stmt
                    if is_type and head[0] == "enum" and (len(head) < 2 or head[1] not in ("class", "struct")):
                        stack.append("enum")
                        enum_item = True
                    else:
                        stack.append("class" if is_type else "block")
                stmt = []
            elif t == "}":
                if stack:
                    if stack.pop() in ("anon", "ns"):
                        spaces.pop()
                stmt = []
            else:
                stmt.append(t)

    def declaration(self, stmt, anon):
        if not stmt:
            return
        if stmt[:2] == ["using", "namespace"]:
            self.opens.add("".join(stmt[2:]))
            return
        if stmt[0] == "using" and (len(stmt) < 3 or stmt[2] != "="):
            # using a::b: the name b, which files of the same using share.
            self.aliases[stmt[-1]] = "".join(stmt[1:])
            return
        name = declared_name(stmt)
        if not name:
            return
        if not name.startswith("#"):
            self.qnames.add(self.prefix + name)
        if stmt[0] == "using" and len(stmt) > 3 and stmt[2] == "=":
            self.types[self.prefix + name] = "".join(stmt[3:])
        # A function or variable of a named namespace that the file's own
        # header declares is seen by every file that includes the header:
        # the unit shows it to no file that could not see it alone.
        head = stmt[:next((k for k, t in enumerate(stmt) if t in ("(", "=", "{")), len(stmt))]
        plain = not anon and not {"static", "inline", "const", "constexpr", "consteval", "struct", "class", "union",
                                  "enum", "using", "typedef", "namespace", "template"} & set(head)
        if plain and name in self.header:
            return
        self.names.add(name)

    def clashes(self, other):
        if "#alone" in self.names or "#alone" in other.names:
            return True
        # The same name for the same type in both (using Column =
        # CartTableModel::Column): C++ takes it twice.
        same = {n.rsplit("::", 1)[-1] for n, t in self.types.items() if other.types.get(n) == t}
        if (self.names & other.names) - same:
            return True
        for a, b in ((self, other), (other, self)):
            for name, full in a.aliases.items():
                if name in b.names or (name in b.uses and b.aliases.get(name) != full):
                    return True
        mine = {n for n in self.names if not n.startswith("#")} - same
        theirs = {n for n in other.names if not n.startswith("#")} - same
        if mine & other.uses or theirs & self.uses:
            return True
        # What the headers of one bring that the other's do not: a name
        # the other declares in the same namespace, a macro of a name the
        # other declares or a name its macros take, a name of a namespace
        # the other opens that it uses.
        for a, b in ((self, other), (other, self)):
            extra = b.seen - a.seen
            if a.qnames & extra:
                return True
            if {n[1:] for n in extra if n.startswith("#")} & a.names:
                return True
            if {n[1:] for n in a.qnames if n.startswith("#")} & {n.rsplit("::", 1)[-1] for n in extra}:
                return True
            for space in a.opens:
                if {space + "::" + n for n in a.uses} & extra:
                    return True
        return False


def read(path, cache):
    """The names of a file, from the cache while the file is unchanged."""
    st = os.stat(path)
    key = [st.st_mtime_ns, st.st_size]
    entry = cache.get(path)
    if entry and entry["key"] == key:
        s = Source.__new__(Source)
        s.path = path
        s.names, s.uses, s.opens = set(entry["names"]), set(entry["uses"]), set(entry["opens"])
        s.aliases = entry["aliases"]
        s.qnames, s.includes, s.types = set(entry["qnames"]), entry["includes"], entry["types"]
        return s
    s = Source(path)
    cache[path] = {"key": key, "names": sorted(s.names), "uses": sorted(s.uses), "opens": sorted(s.opens),
                   "aliases": s.aliases, "qnames": sorted(s.qnames), "includes": s.includes, "types": s.types}
    return s


class Headers:
    """The names our headers declare at namespace scope (their namespaces
    too), each header with those of the headers it includes in turn."""

    def __init__(self, roots, cache):
        self.roots, self.cache = roots, cache

    def find(self, name, folder):
        for root in [folder] + self.roots:
            path = os.path.normpath(os.path.join(root, name))
            if os.path.isfile(path):
                return path
        return None  # an outside header, or one the build makes

    def seen(self, source):
        """The names that the headers `source` includes bring into its unit."""
        names, stack, visited = set(), [(source, os.path.dirname(source.path))], set()
        while stack:
            s, folder = stack.pop()
            for name in s.includes:
                path = self.find(name, folder)
                if not path or path in visited:
                    continue
                visited.add(path)
                h = read(path, self.cache)
                names |= h.qnames
                stack.append((h, os.path.dirname(path)))
        return names


def units_of(size, list_file):
    cache_file = list_file + ".cache.json"
    # The names as this script reads them: a change to it reads every file again.
    with open(__file__, "rb") as f:
        version = hashlib.sha1(f.read()).hexdigest()
    try:
        with open(cache_file, encoding="utf-8") as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}
    if cache.get("version") != version:
        cache = {"version": version}
    files = lambda: [e["key"] for k, e in cache.items() if k != "version"]
    before = len(cache), files()
    targets = {}
    # The folders our includes are named from: src, tests and bench.
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    headers = Headers([os.path.join(top, d) for d in ("src", "tests", "bench")], cache)
    with open(list_file, encoding="utf-8") as f:
        for line in f:
            target, path, scan = line.rstrip("\n").split("\t")
            source = read(scan, cache)
            if path != scan and "#alone" in source.names:
                # Made to include another file, it renames that file's main.
                source.names = source.names - {"#alone"}
            source.seen = headers.seen(source)
            targets.setdefault(target, []).append((path, source))
    if (len(cache), files()) != before:
        with open(cache_file, "w", encoding="utf-8") as f:
            json.dump(cache, f)
    out = []
    for target, sources in targets.items():
        units = []  # each: list of (path, Source)
        for path, s in sources:
            for unit in units:
                if len(unit) >= size:
                    continue
                # The files that open namespaces come after those that open
                # none, and all open the same ones: each sees only what it
                # opens itself.
                if s.opens and any(u.opens and u.opens != s.opens for _, u in unit):
                    continue
                if any(s.clashes(u) for _, u in unit):
                    continue
                unit.append((path, s))
                break
            else:
                units.append([(path, s)])
        for number, unit in enumerate(units):
            for path, s in sorted(unit, key=lambda e: bool(e[1].opens)):
                out.append(f"{target}\t{target}_{number}\t{path}\n")
    return "".join(out)


def main():
    size, list_file, units_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    units = units_of(size, list_file)
    if len(sys.argv) > 4:
        # The check before a build: the units the build files were made with
        # must still be right for the sources as they are now.
        with open(units_file, encoding="utf-8") as f:
            if f.read() == units:
                return 0
        with open(sys.argv[4], "w", encoding="utf-8") as f:
            f.write(units)
        print("A change to a source changed the units of the unity build: the build files are made "
              "again at the next build. Build again.", file=sys.stderr)
        return 1
    with open(units_file, "w", encoding="utf-8") as f:
        f.write(units)
    return 0


if __name__ == "__main__":
    sys.exit(main())

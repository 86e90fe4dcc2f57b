#!/usr/bin/env python3
"""Builds the message class `S` from the message catalogue.

Reads the catalogue and every added text file, all of the form
    {"key": {"en": "...", "ar": "...", "fr": "..."}}
("en" required, a language without its own text left out), checks them and
writes base/texts/s.h and base/texts/s.cpp under the output folder. A file is
rewritten only when its content changes, so an edited text recompiles s.cpp
alone. Any fault in the input ends the run with a message and exit code 1,
which fails the build.
"""

import argparse
import json
import os
import re
import sys
import unicodedata

LANGUAGES = ("ar", "en", "fr")  # the order of the tables in the generated data

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor",
    "bool", "break", "case", "catch", "char", "char8_t", "char16_t", "char32_t",
    "class", "compl", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept",
    "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "register", "reinterpret_cast", "requires", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true",
    "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while",
}

KEY_PATTERN = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")


class CatalogueError(Exception):
    pass


def accessor_name(key):
    """The C++ name of a key's accessor: the key itself, or the key with a
    trailing underscore when the key is a C++ keyword."""
    return key + "_" if key in CPP_KEYWORDS else key


def check_key(key, where):
    if not KEY_PATTERN.match(key):
        raise CatalogueError(f"{where}: key {key!r} is not a valid C++ identifier "
                             "(letters, digits and '_', starting with a letter)")
    if "__" in key:
        raise CatalogueError(f"{where}: key {key!r} holds '__', which C++ reserves")
    if key == "S":
        raise CatalogueError(f"{where}: key 'S' would clash with the class name")


def read_file(path):
    def no_duplicates(pairs):
        seen = {}
        for name, value in pairs:
            if name in seen:
                raise CatalogueError(f"{path}: duplicate key {name!r}")
            seen[name] = value
        return seen

    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f, object_pairs_hook=no_duplicates)
    except json.JSONDecodeError as e:
        raise CatalogueError(f"{path}: not valid JSON: {e}") from None
    except UnicodeDecodeError as e:
        raise CatalogueError(f"{path}: not UTF-8: {e}") from None
    if not isinstance(data, dict):
        raise CatalogueError(f"{path}: the file must hold one JSON object of keys")
    return data


def read_catalogue(paths):
    """Gives {key: {language: text}} over all files, checked."""
    entries = {}
    origin = {}
    accessors = {}
    for path in paths:
        for key, texts in read_file(path).items():
            where = f"{path}: key {key!r}"
            check_key(key, path)
            if key in entries:
                raise CatalogueError(f"{where} is already defined in {origin[key]}")
            if not isinstance(texts, dict):
                raise CatalogueError(f"{where}: the entry must be an object of texts by language")
            for lang, text in texts.items():
                if lang not in LANGUAGES:
                    raise CatalogueError(f"{where}: unknown language {lang!r} "
                                         f"(expected one of {', '.join(LANGUAGES)})")
                if not isinstance(text, str):
                    raise CatalogueError(f"{where}: the {lang} text must be a string")
                if text == "":
                    raise CatalogueError(f"{where}: the {lang} text is empty; leave the "
                                         "language out when it has no text of its own")
            if "en" not in texts:
                raise CatalogueError(f"{where}: the English text is missing")
            name = accessor_name(key)
            if name in accessors:
                raise CatalogueError(f"{where}: its accessor {name} clashes with key "
                                     f"{accessors[name]!r}")
            accessors[name] = key
            entries[key] = texts
            origin[key] = path
    return entries


def cpp_literal(text):
    """A u"" literal holding `text`; control and format characters (line
    breaks, bidirectional marks, no-break spaces) are written as escapes."""
    simple = {"\\": "\\\\", '"': '\\"', "\n": "\\n", "\t": "\\t", "\r": "\\r"}
    out = []
    for ch in text:
        code = ord(ch)
        if ch in simple:
            out.append(simple[ch])
        elif ch == " " or (code < 0x80 and ch.isprintable()):
            out.append(ch)
        elif code < 0x80:
            out.append(f"\\{code:03o}")  # octal escapes stop after three digits
        elif unicodedata.category(ch)[0] in "LMNPS":
            out.append(ch)
        elif code > 0xFFFF:
            out.append(f"\\U{code:08X}")
        else:
            out.append(f"\\u{code:04X}")
    return 'u"' + "".join(out) + '"'


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def header(keys):
    lines = [
        "#pragma once",
        "",
        "// Generated by tools/gen_messages.py from src/base/texts/catalogue.json",
        "// and src/base/texts/extra/*.json. Do not edit: change the JSON files.",
        "",
        "#include <QString>",
        "",
        "// The message texts of the program in the current language (texts::load,",
        "// base/texts/language.h). One accessor per message key, named exactly as the",
        "// key, upper and lower case included: S::Save() and S::save() are two keys.",
        "// A key that the current language lacks gives its English text.",
        "//",
        "// A key that is a C++ keyword gets an accessor with a trailing underscore",
        "// (a key \"delete\" would be read as S::delete_()); messages::byKey() takes",
        "// the key as written in the catalogue.",
        "class S {",
        "public:",
        "    S() = delete;",
        "",
    ]
    lines += [f"    static QString {accessor_name(k)}();" for k in keys]
    lines += ["};", ""]
    return "\n".join(lines)


def source(keys, entries):
    lines = [
        "// Generated by tools/gen_messages.py. Do not edit: change the JSON files.",
        "",
        '#include "base/texts/s.h"',
        "",
        '#include "base/texts/catalogue.h"',
        "",
        "namespace {",
        "",
        "struct Entry {",
        "    const char16_t* text;",
        "    qsizetype size;",
        "};",
        "",
        f"constexpr int kCount = {len(keys)};",
        "",
        "// Sorted by UTF-16 code units, for the binary search of byKey.",
        "constexpr Entry kKeys[kCount] = {",
    ]
    lines += [f"    {{{cpp_literal(k)}, {utf16_length(k)}}}," for k in keys]
    lines += ["};", ""]
    lines.append(f"// One table per language, in the order {', '.join(LANGUAGES)};"
                 " {nullptr, 0} where a table lacks the key.")
    lines.append(f"constexpr Entry kTexts[{len(LANGUAGES)}][kCount] = {{")
    for lang in LANGUAGES:
        lines.append(f"    {{ // {lang}")
        for k in keys:
            text = entries[k].get(lang)
            if text is None:
                lines.append(f"        {{nullptr, 0}}, // {k}")
            else:
                lines.append(f"        {{{cpp_literal(text)}, {utf16_length(text)}}},")
        lines.append("    },")
    lines += ["};", "", "} // namespace", "", "namespace texts::catalogue {", ""]
    lines += [
        "int size()",
        "{",
        "    return kCount;",
        "}",
        "",
        "QStringView keyAt(int index)",
        "{",
        "    return QStringView(kKeys[index].text, kKeys[index].size);",
        "}",
        "",
        "QStringView rawText(int table, int index)",
        "{",
        "    const Entry& e = kTexts[table][index];",
        "    return e.text ? QStringView(e.text, e.size) : QStringView();",
        "}",
        "",
        "} // namespace texts::catalogue",
        "",
    ]
    for i, k in enumerate(keys):
        lines.append(f"QString S::{accessor_name(k)}() {{ return texts::catalogue::text({i}); }}")
    lines.append("")
    return "\n".join(lines)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(content)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", required=True,
                        help="folder that receives base/texts/s.h and s.cpp")
    parser.add_argument("--stamp", help="file touched after every successful run")
    parser.add_argument("inputs", nargs="+", help="catalogue.json, then the added text files")
    args = parser.parse_args(argv)
    try:
        entries = read_catalogue(args.inputs)
    except (CatalogueError, OSError) as e:
        print(f"gen_messages: error: {e}", file=sys.stderr)
        return 1
    keys = sorted(entries, key=lambda k: k.encode("utf-16-be"))
    out = os.path.join(args.out_dir, "base", "texts")
    write_if_changed(os.path.join(out, "s.h"), header(keys))
    write_if_changed(os.path.join(out, "s.cpp"), source(keys, entries))
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(f"{len(keys)} keys\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Keeps names at file scope unique within a batch folder, since the build compiles a folder's
sources together (cmake/batched_units.cmake): a name with internal linkage (in an anonymous
namespace, or static) that two files of one folder declare is an error. The same definition
twice fails to compile; two overloads of one name compile, and a call may then reach the other
file's, so both are refused. An alias (`using X = Y;`) spelled the same in both is allowed.

A folder is the first path component for the game's sources (runtime/, economy/, app/...) and
the first two under tests/ and fuzz/ (tests/runtime/, fuzz/targets/).

tools/check_unit_names.py [ROOT]   (exit 0: names are unique; 1: each clash is printed)
"""
import collections
import pathlib
import re
import sys

# Folders of two components: their subfolders batch on their own.
DEEP = ("tests", "fuzz")
# Programs of their own, not batched.
SKIP_DIRS = {"bench", "examples", "tools", "web"}


def strip(text):
    """The text without comments, string and character literals, and preprocessor lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif text.startswith('R"', i) and re.match(r'R"([^(\s]*)\(', text[i:]):
            delim = re.match(r'R"([^(\s]*)\(', text[i:]).group(1)
            j = text.find(")" + delim + '"', i)
            i = n if j < 0 else j + len(delim) + 2
            out.append('""')
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(quote * 2)
        elif text[i] == "#" and not text[text.rfind("\n", 0, i) + 1:i].strip():
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0 or text[k - 1] != "\\":
                    break
                j = k + 1
            i = n if k < 0 else k
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def declared_name(head, in_anonymous):
    """(name, alias text or None) of a file-scope declaration with internal linkage, or None."""
    head = re.sub(r"^template\s*<.*?>\s*(?=[A-Za-z_\[])", "", head, flags=re.S)
    head = re.sub(r"^\[\[[^\]]*\]\]\s*", "", head)
    if not (in_anonymous or re.match(r"static\b", head)):
        return None
    if re.match(r"(friend|return)\b", head) or re.match(r"[A-Z_0-9]+\s*\(", head):
        return None  # a macro such as TEST(...)
    alias = re.match(r"using\s+(\w+)\s*=(.*)", head, flags=re.S)
    if alias:
        return alias.group(1), " ".join(alias.group(2).split())
    if head.startswith("using"):
        return None
    kind = re.match(r"(?:enum\s+(?:class\s+|struct\s+)?|struct\s+|class\s+|union\s+)(\w+)", head)
    if kind:
        return kind.group(1), None
    before_value = re.split(r"=", head, maxsplit=1)[0]
    call = re.search(r"([A-Za-z_][\w:]*)\s*\(", before_value)
    if call:
        return (None if "::" in call.group(1) else (call.group(1), None))
    var = re.search(r"([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$", before_value)
    return (var.group(1), None) if var else None


def file_scope_names(text):
    """{name: alias text or None} of the names with internal linkage declared at file scope."""
    names = {}
    scopes = []  # "ns", "anon" or "other", innermost last
    statement = ""
    for token in re.finditer(r"[{};]|[^{};]+", strip(text)):
        t = token.group(0)
        at_file_scope = all(s in ("ns", "anon") for s in scopes)
        if t in "{;":
            head = " ".join(statement.split())
            statement = ""
            if t == "{" and re.fullmatch(r"(inline )?namespace", head):
                scopes.append("anon")
                continue
            if t == "{" and re.fullmatch(r"(inline )?namespace [\w:]+|extern \".*\"", head):
                scopes.append("ns")
                continue
            if at_file_scope and head:
                found = declared_name(head, "anon" in scopes)
                if found:
                    names.setdefault(found[0], found[1])
            if t == "{":
                scopes.append("other")
        elif t == "}":
            if scopes:
                scopes.pop()
            statement = ""
        else:
            statement += t
    return names


def folder_of(rel):
    parts = rel.parts
    depth = 2 if parts[0] in DEEP else 1
    return "/".join(parts[:depth]) if len(parts) > depth else str(rel)


def check(root):
    """The clashes in the tree at `root`, as printable lines."""
    root = pathlib.Path(root)
    seen = collections.defaultdict(lambda: collections.defaultdict(dict))
    for path in sorted(root.rglob("*.cpp")):
        rel = path.relative_to(root)
        if rel.parts[0] in SKIP_DIRS or rel.parts[0].startswith("build"):
            continue
        for name, alias in file_scope_names(path.read_text(errors="replace")).items():
            seen[folder_of(rel)][name][str(rel)] = alias
    problems = []
    for folder, names in sorted(seen.items()):
        for name, files in sorted(names.items()):
            if len(files) < 2:
                continue
            aliases = set(files.values())
            if None not in aliases and len(aliases) == 1:
                continue
            problems.append(f"{folder}: '{name}' at file scope in " + ", ".join(sorted(files)) +
                            " (one batch compiles them together: rename one)")
    return problems


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

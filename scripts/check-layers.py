#!/usr/bin/env python3
"""Checks that every library under src/ includes only what it declares.

Each folder of src/ is one library; its CMakeLists.txt declares the folders it
uses (DEPENDS for what its headers need, PRIVATE for what only its .cpp files
need). A folder may include what it declares and what those declare in their
DEPENDS, as CMake hands usage on; what it declares it must include, a DEPENDS
from a header. The folder order in the top CMakeLists.txt
is the one way dependencies may point. This fails on an include of a folder
that is not declared, on one that points up the order, on a declaration
nothing includes, and on a declaration whose visibility does not match where
it is used.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.M)


def folder_order():
    text = (ROOT / "CMakeLists.txt").read_text()
    match = re.search(r"set\(ZORV_FOLDERS([^)]*)\)", text)
    if not match:
        sys.exit("check-layers: ZORV_FOLDERS not found in CMakeLists.txt")
    return match.group(1).split()


def declared(folder):
    """Folders the library links, each mapped to 'public' or 'private'."""
    text = (SRC / folder / "CMakeLists.txt").read_text()
    text = re.sub(r"#.*", "", text)
    result = {}
    call = re.search(r"zorv_folder_library\(\s*%s\b([^)]*)\)" % folder, text)
    if call:
        mode = None
        for word in call.group(1).split():
            if word in ("DEPENDS", "PRIVATE"):
                mode = "public" if word == "DEPENDS" else "private"
            elif mode and word.startswith("zorv_"):
                result[word[len("zorv_"):]] = mode
    for link in re.finditer(r"target_link_libraries\(\s*zorv_%s\b([^)]*)\)" % folder, text):
        mode = "public"
        for word in link.group(1).split():
            if word in ("PUBLIC", "INTERFACE"):
                mode = "public"
            elif word == "PRIVATE":
                mode = "private"
            elif word.startswith("zorv_"):
                result[word[len("zorv_"):]] = mode
    return result


def used(folder, folders):
    """Folders the library's files include, each mapped to 'public' when a
    header includes it, else 'private'."""
    result = {}
    for path in sorted((SRC / folder).rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for name in INCLUDE.findall(path.read_text(errors="replace")):
            if name == folder or name not in folders:
                continue
            if path.suffix == ".h":
                result[name] = "public"
            else:
                result.setdefault(name, "private")
            result.setdefault("_where_" + name, str(path.relative_to(ROOT)))
    return result


def reachable(want, decls):
    """What a library with these declarations may include."""
    seen = set()
    todo = list(want)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(d for d, mode in decls.get(name, {}).items() if mode == "public")
    return seen


def main():
    order = folder_order()
    folders = set(order) | {"app"}
    rank = {name: i for i, name in enumerate(order)}
    rank["app"] = len(order)
    decls = {f: declared(f) for f in order if (SRC / f / "CMakeLists.txt").exists()}
    errors = []
    for folder, want in decls.items():
        have = used(folder, folders)
        where = {k[len("_where_"):]: v for k, v in have.items() if k.startswith("_where_")}
        have = {k: v for k, v in have.items() if not k.startswith("_where_")}
        public = {d: m for d, m in want.items() if m == "public"}
        for name, mode in sorted(have.items()):
            if rank[name] > rank[folder]:
                errors.append(f"{folder} includes {name}, which comes later in the order ({where[name]})")
            elif name not in reachable(want, decls):
                errors.append(f"{folder} includes {name} without declaring it ({where[name]})")
            elif mode == "public" and name not in reachable(public, decls):
                errors.append(f"{folder}: a header includes {name}; declare it in DEPENDS ({where[name]})")
        for name, mode in sorted(want.items()):
            if name not in folders:
                continue
            if name not in have:
                errors.append(f"{folder} declares {name} but includes nothing of it")
            elif mode == "public" and have[name] == "private":
                errors.append(f"{folder} declares {name} in DEPENDS but no header includes it; make it PRIVATE")
            elif mode == "private" and have[name] == "public":
                errors.append(f"{folder} declares {name} PRIVATE but a header includes it; move it to DEPENDS")
    for error in errors:
        print("check-layers: " + error)
    if errors:
        return 1
    print("check-layers: %d libraries under the app, includes agree with their declarations" % len(decls))
    return 0


if __name__ == "__main__":
    sys.exit(main())

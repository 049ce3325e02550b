"""Fails when an include of the program's sources crosses a layer the wrong way.

The folders under src/ are the layers, and each may include only itself and the layers below it:

    ui        may include app, data, platform
    app       may include data, platform
    data      includes nothing of ours outside data
    platform  includes nothing of ours outside platform

The program's entry point (src/main.cpp, beside the folders) stands above them all and is not checked.
Usage: check_layers.py SRC_DIR
"""

import pathlib
import re
import sys

MAY_INCLUDE = {
    "ui": {"ui", "app", "data", "platform"},
    "app": {"app", "data", "platform"},
    "data": {"data"},
    "platform": {"platform"},
}

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"/]+)/[^"]*"', re.MULTILINE)


def crossings(src):
    """Every include of a source file that its layer may not make, as (file, line, included)."""
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        layer = path.relative_to(src).parts[0]
        allowed = MAY_INCLUDE.get(layer)
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if allowed is None:
                found.append((path, text.count("\n", 0, match.start()) + 1,
                              "a folder that is no layer: %s" % layer))
            elif target in MAY_INCLUDE and target not in allowed:
                found.append((path, text.count("\n", 0, match.start()) + 1, match.group(0).strip()))
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1])
    found = crossings(src)
    for path, line, what in found:
        print("%s:%d: %s crosses a layer the wrong way (%s may include %s)"
              % (path.relative_to(src.parent), line, what, path.relative_to(src).parts[0],
                 ", ".join(sorted(MAY_INCLUDE.get(path.relative_to(src).parts[0], ())))))
    if found:
        print("%d includes cross a layer the wrong way" % len(found))
        return 1
    print("No include crosses a layer the wrong way.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

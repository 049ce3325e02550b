"""Fails when an include of the program's sources crosses a layer the wrong way, when a rule or a file format
includes a header of Qt's widgets or GUI, or when a test of the rules links a widget or GUI library.

The folders under src/ are the layers, and each may include only itself and the layers below it:

    ui        may include app, rules, data, platform
    app       may include rules, data, platform
    rules     may include data
    data      includes nothing of ours outside data
    platform  includes nothing of ours outside platform

rules and data need no window: they include nothing of Qt GUI or Qt Widgets (QWidget, QPainter, QImage,
<QtWidgets/...>, ...). The names of those headers are read from Qt's own header folders (--qt-headers, the folder
that holds QtGui/ and QtWidgets/); without it a short list of the usual ones is used.

The program's entry point (src/main.cpp, beside the folders) stands above them all and is not checked.

Usage: check_layers.py SRC_DIR [--qt-headers DIR] [--no-gui-links EXECUTABLE...]
  --no-gui-links: each executable named (the tests of the rules) must not need libQt6Widgets or libQt6Gui.
"""

import argparse
import pathlib
import re
import subprocess
import sys

MAY_INCLUDE = {
    "ui": {"ui", "app", "rules", "data", "platform"},
    "app": {"app", "rules", "data", "platform"},
    "rules": {"rules", "data"},
    "data": {"data"},
    "platform": {"platform"},
}

# The layers that need no window: no header of Qt GUI or Qt Widgets.
WIDGET_FREE = {"rules", "data"}
GUI_MODULES = ("QtGui", "QtWidgets", "QtOpenGL", "QtOpenGLWidgets", "QtPrintSupport")
# Used when Qt's header folders are not given.
KNOWN_GUI_HEADERS = {
    "QWidget", "QApplication", "QGuiApplication", "QPainter", "QImage", "QPixmap", "QColor", "QFont",
    "QFontMetrics", "QClipboard", "QScreen", "QWindow", "QIcon", "QPalette", "QValidator", "QTextDocument",
    "QLabel", "QPushButton", "QLineEdit", "QPlainTextEdit", "QMessageBox", "QDialog", "QMimeData",
}

OUR_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+"([^"/]+)/[^"]*"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]+<([^>]+)>', re.MULTILINE)


def gui_headers(qt_headers):
    """The names that a #include <...> of a Qt GUI or Widgets header can use."""
    names = set(KNOWN_GUI_HEADERS) | set(GUI_MODULES)
    if qt_headers:
        for module in GUI_MODULES:
            folder = pathlib.Path(qt_headers) / module
            if folder.is_dir():
                names.update(p.name for p in folder.iterdir() if p.is_file())
    return names


def is_gui_header(name, gui_names):
    first = name.split("/", 1)[0]
    return first in GUI_MODULES or name in gui_names


def line_of(text, match):
    return text.count("\n", 0, match.start()) + 1


def crossings(src, gui_names):
    """Every include of a source file that its layer may not make, as (file, line, what)."""
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == src:
            continue
        layer = path.relative_to(src).parts[0]
        allowed = MAY_INCLUDE.get(layer)
        text = path.read_text(encoding="utf-8")
        for match in OUR_INCLUDE.finditer(text):
            target = match.group(1)
            if allowed is None:
                found.append((path, line_of(text, match), "a folder that is no layer: %s" % layer))
            elif target in MAY_INCLUDE and target not in allowed:
                found.append((path, line_of(text, match), "%s crosses a layer the wrong way (%s may include %s)"
                              % (match.group(0).strip(), layer, ", ".join(sorted(allowed)))))
        if layer in WIDGET_FREE:
            for match in SYSTEM_INCLUDE.finditer(text):
                if is_gui_header(match.group(1), gui_names):
                    found.append((path, line_of(text, match), "%s is a header of Qt's widgets or GUI, which %s "
                                  "may not use" % (match.group(0).strip(), layer)))
    return found


def needed_libraries(executable):
    """The shared libraries an executable names as needed (readelf -d)."""
    output = subprocess.run(["readelf", "-d", executable], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", output)


def gui_links(executables):
    found = []
    for executable in executables:
        for library in needed_libraries(executable):
            if library.startswith(("libQt6Widgets", "libQt6Gui")):
                found.append((executable, library))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("src")
    parser.add_argument("--qt-headers")
    parser.add_argument("--no-gui-links", nargs="*", default=[])
    args = parser.parse_args(argv)
    src = pathlib.Path(args.src)

    failures = 0
    for path, line, what in crossings(src, gui_headers(args.qt_headers)):
        print("%s:%d: %s" % (path.relative_to(src.parent), line, what))
        failures += 1
    for executable, library in gui_links(args.no_gui_links):
        print("%s links %s: a test of the rules links no widget or GUI library" % (executable, library))
        failures += 1
    if failures:
        print("%d crossings of the layers" % failures)
        return 1
    print("No include crosses a layer the wrong way; rules and data include no widget or GUI header%s."
          % ("; the rules' tests link none" if args.no_gui_links else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

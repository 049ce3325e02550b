"""The layer check on small source trees: each crossing it must find, and a tree that crosses nothing.

Usage: test_check_layers.py [QT_HEADERS_DIR]
"""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

QT_HEADERS = sys.argv.pop(1) if len(sys.argv) > 1 else None


def tree(files):
    """A src/ folder holding `files` (path: text) in a fresh temporary folder."""
    root = tempfile.TemporaryDirectory()
    src = pathlib.Path(root.name) / "src"
    for name, text in files.items():
        path = src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
    return root, src


CLEAN = {
    "main.cpp": '#include "ui/screens.h"\n#include <QApplication>\n',
    "ui/screens.cpp": '#include "app/road.h"\n#include "rules/writing.h"\n#include <QWidget>\n',
    "app/road.cpp": '#include "rules/writing.h"\n#include "platform/display.h"\n#include <QGuiApplication>\n',
    "rules/writing.cpp": '#include "rules/writing.h"\n#include "data/settings.h"\n#include <QString>\n',
    "data/settings.cpp": '#include "data/settings.h"\n#include <QFile>\n#include <QtEndian>\n',
    "platform/display.cpp": '#include "platform/display.h"\n#include <QScreen>\n',
}


class CheckLayersTest(unittest.TestCase):
    def found(self, changes):
        files = dict(CLEAN)
        files.update(changes)
        root, src = tree(files)
        with root:
            return [(str(path.relative_to(src)), line, what)
                    for path, line, what in check_layers.crossings(src, check_layers.gui_headers(QT_HEADERS))]

    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(self.found({}), [])

    def test_includes_against_the_layers(self):
        rows = [
            ("app includes ui", "app/road.cpp", '#include "ui/screens.h"\n'),
            ("rules include app", "rules/writing.cpp", '#include "app/road.h"\n'),
            ("rules include platform", "rules/writing.cpp", '#include "platform/display.h"\n'),
            ("data includes rules", "data/settings.cpp", '#include "rules/writing.h"\n'),
            ("platform includes data", "platform/display.cpp", '#include "data/settings.h"\n'),
            ("a folder that is no layer", "tools/x.cpp", '#include "data/settings.h"\n'),
        ]
        for name, path, text in rows:
            with self.subTest(name):
                found = self.found({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertEqual(found[0][0], path)

    def test_widget_and_gui_headers_in_rules_and_data(self):
        rows = [
            ("QWidget in a rule", "rules/writing.cpp", "#include <QWidget>\n"),
            ("QPainter in a rule", "rules/writing.cpp", "#include <QPainter>\n"),
            ("a module path in a rule", "rules/writing.cpp", "#include <QtWidgets/QLabel>\n"),
            ("a whole module in data", "data/settings.cpp", "#include <QtGui>\n"),
            ("QImage in data", "data/settings.cpp", "#include <QImage>\n"),
            ("QColor in a header of the rules", "rules/writing.h", "#pragma once\n#include <QColor>\n"),
        ]
        for name, path, text in rows:
            with self.subTest(name):
                found = self.found({path: text})
                self.assertEqual(len(found), 1, found)
                self.assertEqual(found[0][:2], (path, text.count("\n")))

    def test_gui_headers_elsewhere_are_no_crossing(self):
        self.assertEqual(self.found({"app/road.cpp": "#include <QGuiApplication>\n#include <QPainter>\n"}), [])

    @unittest.skipUnless(QT_HEADERS, "Qt's header folder not given")
    def test_every_gui_header_of_qt_counts(self):
        # A header that no short list would name: only Qt's own folders know it.
        found = self.found({"rules/writing.cpp": "#include <QSyntaxHighlighter>\n"})
        self.assertEqual(len(found), 1, found)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The leak check's judge (scripts/leaks-from-our-code.py): which of
Memcheck's reports belong to our code. Each stack below is a real one from
a leak check, shortened; the program is /opt/dizi/dizidozivuzude and the
project /src.

Environment: DIZI_SOURCE_DIR (the project).
"""
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest
from xml.sax.saxutils import escape

SOURCE = os.environ.get("DIZI_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "leaks-from-our-code.py")
PROGRAM = "/opt/dizi/dizidozivuzude"
QT = "/usr/lib/x86_64-linux-gnu/libQt6{}.so.6.4.2"
VALGRIND = "/usr/libexec/valgrind/vgpreload_memcheck-amd64-linux.so"


def qt(function, module="Core"):
    return (function, QT.format(module), "")


def ours(function, source):
    return (function, PROGRAM, source)


def library(function, name):
    return (function, "/usr/lib/x86_64-linux-gnu/" + name, "")


ALLOCATE = ("operator new(unsigned long)", VALGRIND, "")
MAIN = ours("main", "/src/app/qt/main.cpp")
OUR_WINDOW = [ours("TForm_Tarvanel::TForm_Tarvanel(QWidget*)", "/src/app/window/Unit_Tarvanel.cpp"),
              ours("CreateForm<TForm_Tarvanel>", "/src/app/base/BasicApplication.h"), MAIN]

STACKS = {
    # A widget our window makes with new and never deletes.
    "our widget": ("ours", [ALLOCATE, qt("QObject::QObject(QObject*)"), qt("QWidget::QWidget(QWidget*)", "Widgets"),
                            *OUR_WINDOW]),
    # Qt's D-Bus thread, started when the first field moves its caret and a
    # screen reader might be listening.
    "Qt's D-Bus service": ("Qt", [ALLOCATE, qt("QThread::QThread(QObject*)"),
                                  qt("QDaemonThread::QDaemonThread(QObject*)"), ("???", QT.format("DBus"), ""),
                                  qt("QDBusConnection::sessionBus()", "DBus"),
                                  qt("QSpiAccessibleBridge::QSpiAccessibleBridge()", "Gui"),
                                  qt("QAccessible::updateAccessibility(QAccessibleEvent*)", "Gui"),
                                  ours("TEdit::TEdit(QWidget*)", "/src/app/qt/Edit.cpp"), *OUR_WINDOW]),
    # fontconfig's cache, filled while our window sets its font.
    "fontconfig's cache": ("libfontconfig.so.1.12.0",
                           [ALLOCATE, library("FcPatternCreate", "libfontconfig.so.1.12.0"),
                            qt("QFont::QFont(QString const&, int, int, bool)", "Gui"), *OUR_WINDOW]),
    # Qt painting inside the event loop that our main starts.
    "Qt's painting": ("Qt", [ALLOCATE, qt("QPainter::begin(QPaintDevice*)", "Gui"),
                             qt("QCoreApplication::notifyInternal2(QObject*, QEvent*)"),
                             ours("TApplication::Run()", "/src/app/qt/Application.cpp"), MAIN]),
    # Our own plumbing counts when it allocated the block itself.
    "main's own block": ("ours", [ALLOCATE, MAIN]),
}


def report(kind, frames, leaked=100):
    stack = "".join(
        f"<frame><obj>{escape(obj)}</obj><fn>{escape(fn)}</fn>"
        + (f"<dir>{os.path.dirname(path)}</dir><file>{os.path.basename(path)}</file><line>1</line>" if path else "")
        + "</frame>" for fn, obj, path in frames)
    return (f"<error><kind>{kind}</kind><xwhat><text>{leaked} bytes lost</text>"
            f"<leakedbytes>{leaked}</leakedbytes></xwhat><stack>{stack}</stack></error>")


def load_judge():
    found = importlib.util.spec_from_file_location("leaks_from_our_code", SCRIPT)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class JudgeTest(unittest.TestCase):
    def test_each_stack_goes_to_whoever_is_responsible(self):
        module = load_judge()
        judge = module.Judge(PROGRAM, "/src")
        for name, (expected, frames) in STACKS.items():
            with self.subTest(name):
                parsed = module.ElementTree.fromstring(report("Leak_DefinitelyLost", frames))
                self.assertEqual(judge.responsible([module.Frame(f) for f in parsed.iter("frame")]), expected)


class ScriptTest(unittest.TestCase):
    def run_on(self, *errors):
        with tempfile.NamedTemporaryFile("w", suffix=".xml") as xml:
            xml.write("<valgrindoutput>" + "".join(errors) + "</valgrindoutput>")
            xml.flush()
            return subprocess.run([sys.executable, SCRIPT, xml.name, PROGRAM, "/src"],
                                  capture_output=True, text=True)

    def test_fails_on_our_leak_and_shows_its_stack(self):
        done = self.run_on(report("Leak_DefinitelyLost", STACKS["Qt's D-Bus service"][1], 252),
                           report("Leak_IndirectlyLost", STACKS["our widget"][1], 66))
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("Leak_IndirectlyLost: 66 bytes lost", done.stdout)
        self.assertIn("* TForm_Tarvanel::TForm_Tarvanel(QWidget*)", done.stdout)
        self.assertIn("1 reports from our code; left out 1 (252 bytes lost) to other libraries: Qt 1", done.stdout)

    def test_passes_when_everything_lost_is_the_libraries_own(self):
        done = self.run_on(report("Leak_DefinitelyLost", STACKS["Qt's D-Bus service"][1]),
                           report("Leak_StillReachable", STACKS["our widget"][1]),
                           report("Leak_PossiblyLost", STACKS["fontconfig's cache"][1]))
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("libfontconfig.so.1.12.0 1", done.stdout)

    def test_unreadable_report_fails(self):
        done = self.run_on("<error>")
        self.assertEqual(done.returncode, 1)
        self.assertIn("cannot read Memcheck's report", done.stderr)


if __name__ == "__main__":
    unittest.main()

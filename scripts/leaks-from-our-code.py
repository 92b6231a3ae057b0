#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Memcheck's findings that our code is responsible for.

    leaks-from-our-code.py MEMCHECK.xml PATH/TO/PROGRAM SOURCE_ROOT

Reads the XML that valgrind --xml=yes wrote and exits 1 if a lost block
(definitely, indirectly or possibly lost) or a memory error belongs to our
code, printing each with its stack; exits 0 otherwise. A summary line counts
what was left out and names the libraries it was left to.

Who is responsible for a report is decided on its stack, read from the
allocation (or the faulting access) outwards:

  * the allocator's own frames (malloc, operator new, ...) are skipped;
  * a frame of ours decides for us: one in the program itself (everything
    in app/ and calc/ is linked into it, with the code that moc and uic
    generate from it), or one whose source file lies under app/ or calc/;
  * a frame of a system library (fontconfig, glib, X, xcb, dbus, expat,
    FreeType, HarfBuzz, the dynamic loader, ...) decides for that library:
    the block is its own, made and kept or lost inside it, whoever called;
  * frames of Qt and of the C and C++ run-time libraries are passed over:
    they often allocate on behalf of their caller (a QString, a QObject's
    private part), so the caller further out decides;
  * Qt's process-wide services decide for Qt: the D-Bus connection
    manager and the accessibility bridge are started, with a thread of
    their own, the first time anything needs them (here: the first field
    that moves its caret tells the screen reader), kept for the whole run
    and torn down by Qt at exit, whoever needed them first. Whether they
    start at all depends on the desktop (a session bus), and whether their
    thread is gone before Memcheck looks depends on timing;
  * the event loop decides for nobody: once the walk reaches the frame that
    dispatches events (QCoreApplication::notifyInternal2, QEventLoop::exec),
    everything further out only delivered an event, so a report whose frames
    up to there are all Qt's is Qt's. Our three frames that every event
    passes through (main, TApplication::Run, GuardedQApplication::notify)
    count only when they allocated the block themselves.

So a block that Qt loses while painting inside the error box's loop is Qt's,
one that fontconfig loses while our window's constructor sets a font is
fontconfig's, and a QObject that our code creates with new and never deletes
is ours, however deep in Qt its private part was allocated.
"""

import os
import sys
import xml.etree.ElementTree as ElementTree
from collections import Counter

LOST_KINDS = {"Leak_DefinitelyLost", "Leak_IndirectlyLost", "Leak_PossiblyLost"}
# Memcheck also lists reachable blocks when asked; those are not leaks.
IGNORED_KINDS = {"Leak_StillReachable"}

ALLOCATORS = ("malloc", "calloc", "realloc", "free", "memalign", "posix_memalign", "aligned_alloc",
              "valloc", "operator new", "operator delete")
EVENT_DISPATCH = ("QCoreApplication::notifyInternal2", "QEventLoop::exec", "QEventLoop::processEvents",
                  "QCoreApplication::exec")
QT_SERVICES = ("QDBusConnection::sessionBus", "QDBusConnection::systemBus", "QSpiAccessibleBridge::")
OUR_PLUMBING = ("main", "TApplication::Run", "GuardedQApplication::notify")
# Libraries passed over: they allocate for their caller.
PASS_OVER = ("libQt6", "libstdc++", "libc.so", "libc-", "libgcc_s", "libm.so")


class Frame:
    def __init__(self, element):
        def text(tag):
            found = element.find(tag)
            return found.text if found is not None and found.text else ""
        self.function = text("fn")
        self.object = text("obj")
        directory, file = text("dir"), text("file")
        self.path = os.path.join(directory, file) if file else ""
        self.line = text("line")

    def describe(self):
        where = f"{self.path}:{self.line}" if self.path else os.path.basename(self.object) or "?"
        return f"{self.function or '???'} ({where})"


class Judge:
    def __init__(self, program, root):
        self.program = os.path.realpath(program)
        self.our_dirs = [os.path.join(os.path.realpath(root), d) + os.sep for d in ("app", "calc")]

    def is_ours(self, frame):
        if frame.object and os.path.realpath(frame.object) == self.program:
            return True
        return bool(frame.path) and any(os.path.realpath(frame.path).startswith(d) for d in self.our_dirs)

    @staticmethod
    def is_allocator(frame):
        return frame.function.startswith(ALLOCATORS) or "vgpreload" in os.path.basename(frame.object)

    @staticmethod
    def library(frame):
        name = os.path.basename(frame.object)
        if "/qt6/plugins/" in frame.object:
            return "Qt"
        return name or "?"

    def responsible(self, frames):
        """'ours', or the name of the library (or 'Qt') that the report is left to."""
        inner = list(frames)
        while inner and self.is_allocator(inner[0]):
            inner.pop(0)
        for depth, frame in enumerate(inner):
            if frame.function.startswith(EVENT_DISPATCH + QT_SERVICES):
                return "Qt"
            if self.is_ours(frame):
                if frame.function.split("(")[0] not in OUR_PLUMBING or depth == 0:
                    return "ours"
                continue
            library = self.library(frame)
            if library == "Qt" or library.startswith(PASS_OVER):
                continue
            return library
        return "Qt"


def main(argv):
    if len(argv) != 4:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    xml_path, program, root = argv[1:]
    try:
        tree = ElementTree.parse(xml_path)
    except (OSError, ElementTree.ParseError) as error:
        print(f"leak-check: cannot read Memcheck's report {xml_path}: {error}", file=sys.stderr)
        return 1
    judge = Judge(program, root)

    ours = []
    left_out = Counter()
    lost_bytes_left_out = 0
    for error in tree.getroot().iter("error"):
        kind = error.findtext("kind", "")
        if kind in IGNORED_KINDS:
            continue
        stack = error.find("stack")
        frames = [Frame(f) for f in stack.iter("frame")] if stack is not None else []
        who = judge.responsible(frames)
        what = error.findtext("xwhat/text") or error.findtext("what") or kind
        if who == "ours":
            ours.append((kind, what, frames))
        else:
            left_out[who] += 1
            if kind in LOST_KINDS:
                lost_bytes_left_out += int(error.findtext("xwhat/leakedbytes", "0"))

    for kind, what, frames in ours:
        print(f"leak-check: {kind}: {what}")
        for frame in frames:
            marker = "*" if judge.is_ours(frame) else " "
            print(f"   {marker} {frame.describe()}")
    libraries = ", ".join(f"{name} {count}" for name, count in left_out.most_common())
    print(f"leak-check: {len(ours)} reports from our code; left out {sum(left_out.values())} "
          f"({lost_bytes_left_out} bytes lost) to other libraries: {libraries or 'none'}")
    return 1 if ours else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

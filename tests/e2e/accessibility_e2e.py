#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds in the real program, through AT-SPI.

    accessibility_e2e.py PATH/TO/dizidozivuzude

Starts Xvfb with Openbox (x_session.py), a private D-Bus session bus on
which the accessibility bus starts as on a desktop, switches the desktop's
accessibility on as a screen reader does, and starts the program. Then:

  * the window is a frame named by its caption; the header's caption is a
    label; the status bar is a status bar of two labels, " V 1.5" readable;
    nothing in the tree is a nameless frame, filler or image (the bevels and
    the header's picture are left out);
  * after the worked example (100 shares bought at 10, today 8, buying 50)
    each result is a label named by its hint whose text is its figure, and
    a new figure came as a text change of that label, not as a new name;
  * the pointer on a result puts its hint into the status bar's first panel;
  * the error box after "1,5," is a dialog whose message is a label, with
    its OK button, and so is the box whose message is too long for a plain
    label (it scrolls), with the whole message.

Runs with Debian's python3 (python3-pyatspi), and needs at-spi2-core's bus
launcher and dbus-daemon besides the X tools of x_session.py; skips (77),
naming them, where one is missing. scripts/install-deps.sh test installs
them.
"""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import (CAPTION_PREFIX, FIELDS, NOT_A_NUMBER_MESSAGE, WORKED_EXAMPLE_READ,  # noqa: E402
                                 centre, dismiss_error_box, error_boxes, find_main_window, provoke_error_box,
                                 type_worked_example)
from x_session import (TOOLS, Failure, Session, activate, check, missing_tools, move_pointer, press,  # noqa: E402
                       run_session_test, type_text, wait_for, SKIP)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def skip_unless_installed():
    missing = missing_tools(TOOLS + ["dbus-daemon"])
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append("at-spi-bus-launcher (package at-spi2-core)")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        missing.append(f"pyatspi for {sys.executable} (package python3-pyatspi)")
    if missing:
        print(f"SKIP: not installed: {', '.join(missing)}; scripts/install-deps.sh test installs it")
        sys.exit(SKIP)


class AccessibleSession(Session):
    """The X session with a D-Bus session bus of its own, as a desktop has."""

    def start_x(self):
        super().start_x(session_bus=True)
        # This process is the screen reader: it talks on the same buses.
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XAUTHORITY"):
            os.environ[name] = self.env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)


def switch_accessibility_on():
    """As a screen reader does when it starts: the toolkits then talk to the
    accessibility bus, which the session bus starts on the first call."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


# --- reading the tree ------------------------------------------------------

def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def describe(node, depth=0):
    """One line of the tree: [role] 'name' text='...'."""
    text = text_of(node)
    shown = f" text={text!r}" if text is not None and text != node.name else ""
    return f"{'  ' * depth}[{node.getRoleName()}] {node.name!r}{shown}"


def tree_lines(node):
    return [describe(n, d) for n, d in walk(node)]


def program_frame(pyatspi, timeout=15.0):
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.name.startswith(CAPTION_PREFIX):
                    return window
        return None
    return wait_for(f"a window named {CAPTION_PREFIX!r}… in the accessibility tree", found, timeout=timeout)


def children_by_role(node, role_name):
    return [child for child in node if child is not None and child.getRoleName() == role_name]


def labelled(node, name):
    return [child for child, _ in walk(node) if child.getRoleName() == "label" and child.name == name]


# --- the checks --------------------------------------------------------------

def check_window(pyatspi, frame):
    lines = tree_lines(frame)
    check(frame.getRoleName() == "frame", f"the window is a {frame.getRoleName()}, expected a frame")
    decorations = [line for (node, _), line in zip(walk(frame), lines)
                   if node is not frame and (node.getRoleName() in ("frame", "filler", "image", "panel")
                                             and not node.name)]
    check(not decorations, "nameless decorations in the tree:\n" + "\n".join(decorations))
    check(labelled(frame, "Dizidozivuzude"), "the header's caption is no label:\n" + "\n".join(lines))
    bars = children_by_role(frame, "status bar")
    check(len(bars) == 1, f"expected one status bar, found {len(bars)}:\n" + "\n".join(lines))
    panels = children_by_role(bars[0], "label")
    check(len(panels) == 2 and len(bars[0]) == 2, "the status bar should hold two labels:\n" + "\n".join(lines))
    check(text_of(panels[1]) == "V 1.5" and panels[1].name == "V 1.5",
          f"the second panel reads {panels[1].name!r} / {text_of(panels[1])!r}, expected 'V 1.5'")
    return bars[0]


def results(frame):
    found = {}
    for hint, _ in WORKED_EXAMPLE_READ:
        nodes = labelled(frame, hint)
        check(len(nodes) == 1,
              f"expected one label named {hint!r}, found {len(nodes)}:\n" + "\n".join(tree_lines(frame)))
        found[hint] = nodes[0]
    return found


class TextChanges:
    """object:text-changed events, as a screen reader that follows them hears them."""

    def __init__(self, pyatspi):
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        self.names = []
        pyatspi.Registry.registerEventListener(self.on_text, "object:text-changed")
        pyatspi.Registry.registerEventListener(self.on_name, "object:property-change:accessible-name")

    def on_text(self, event):
        self.events.append((event.type, event.source.name, event.any_data))

    def on_name(self, event):
        self.names.append(event.source.name)

    def pump(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.02)

    def inserted(self, name):
        return [data for kind, source, data in self.events if kind.endswith(":insert") and source == name]


def check_worked_example(frame, changes):
    found = results(frame)
    wrong = [f"{hint!r} reads {text_of(found[hint])!r}, expected {figure!r}"
             for hint, figure in WORKED_EXAMPLE_READ if text_of(found[hint]) != figure]
    check(not wrong, "after the worked example: " + "; ".join(wrong))
    changes.pump(1.0)
    silent = [hint for hint, figure in WORKED_EXAMPLE_READ if figure not in changes.inserted(hint)]
    check(not silent, f"no text change told the new figure of {silent}; events: {changes.events}")
    renamed = [name for name in changes.names if name in dict(WORKED_EXAMPLE_READ)]
    check(not renamed, f"results told their new figures as new names: {renamed}")


def check_hint_panel(session, window, bar):
    place, hint = FIELDS["Label_aktWert"]
    move_pointer(session, window, *centre(place))
    wait_for(f"the first status panel to read {hint!r}", lambda: bar[0].name == hint and text_of(bar[0]) == hint,
             timeout=5)
    session.run(["xdotool", "mousemove", "0", "0"])


def check_error_box(pyatspi, session, window, box, message):
    def dialog():
        application = program_frame(pyatspi).parent
        dialogs = [w for w in application if w is not None and w.getRoleName() == "dialog"]
        return dialogs[0] if dialogs else None
    found = wait_for("a dialog in the accessibility tree", dialog, timeout=5)
    lines = tree_lines(found)
    check(found.name == "Dizidozivuzude", f"the error box is named {found.name!r}, expected 'Dizidozivuzude'")
    check(labelled(found, message), f"the error box has no label reading {message!r}:\n" + "\n".join(lines))
    # By the role itself: AT-SPI names it "push button" on Debian 12, "button" on Debian 13.
    buttons = [n for n, _ in walk(found) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "OK"]
    check(buttons, "the error box has no OK button:\n" + "\n".join(lines))
    print("The error box:\n" + "\n".join(lines))
    dismiss_error_box(session, window, box)


def run(session, binary):
    check(os.access(binary, os.X_OK), f"{binary} is not an executable")
    session.step = "switching accessibility on"
    switch_accessibility_on()
    import pyatspi
    changes = TextChanges(pyatspi)
    session.start_program([binary], os.path.basename(binary))
    session.run(["xdotool", "mousemove", "0", "0"])
    window = find_main_window(session)
    activate(session, window)
    session.step = "reading the window's tree"
    frame = program_frame(pyatspi)
    bar = check_window(pyatspi, frame)
    session.step = "typing the worked example"
    # Only what the typing brings counts.
    changes.pump(0.5)
    changes.events.clear()
    changes.names.clear()
    type_worked_example(session, window)
    check_worked_example(frame, changes)
    print("After the worked example:\n" + "\n".join(tree_lines(frame)))
    session.step = "pointing at a result"
    check_hint_panel(session, window, bar)
    session.step = "reading the error box"
    check_error_box(pyatspi, session, window, provoke_error_box(session, window), NOT_A_NUMBER_MESSAGE)
    session.step = "reading the error box of a long text"
    # Round to the first field, which Tab enters with its text selected: a
    # word of 72 characters is too long for the plain box.
    press(session, "Tab", "Tab", "Tab", "Tab")
    long_text = "1," + "1" * 70 + ","
    type_text(session, long_text)
    box = wait_for("the error box of the long text", lambda: session.program_alive() or error_boxes(session))
    check_error_box(pyatspi, session, window, box[0], f"'{long_text}' ist kein gültiger Gleitkommawert.")


if __name__ == "__main__":
    try:
        sys.exit(run_session_test(sys.argv, ["PATH/TO/dizidozivuzude"], run,
                                  "frame, results named by their hints with their figures, status bar, error box",
                                  new_session=lambda paths: AccessibleSession(), skip=skip_unless_installed))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)

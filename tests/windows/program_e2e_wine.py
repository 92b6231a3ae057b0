#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end test of the real dizidozivuzude.exe under Wine on a private X
server, driven as a person would with xdotool:

    program_e2e_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

  * the window comes up with its caption, the client size of its layout
    (tests/window_layout.json), a fixed frame without minimise and maximise
    buttons, empty result fields and the focus in the first field; on the
    screen, the header, the grid's lines, the input fields and the status
    panels are where the layout puts them; the task-bar entry is the
    application's, titled "Dizidozivuzude", not the window's own;
  * Tab and Shift+Tab go round the four fields in tab order, Enter goes
    round them in the same cycle and changes no text;
  * the pointer on each input and result field's place puts the hint the
    layout gives that field into the status bar; resting on an empty result
    field shows its hint as a tooltip too; on a unit sign the status bar
    empties;
  * the worked example, 100 (Tab) 10 (Enter) 8 (Tab) 50, paints the three
    gain/loss results red and the four euro values blue;
  * a screen reader is told that each field is editable text, named by its
    hint, with its text as the value;
  * "1,5," in the first field brings up the error box "Dizidozivuzude" with
    the message, the error icon and one OK button, owned by the window,
    which takes no input while the box is open; after OK the field keeps its text and the focus, and Backspace brings
    the results back;
  * closing the window through the window manager ends wine with exit
    code 0.

The steps it shares with the Linux test come from tests/e2e; the controls'
texts and the focus are read with window_inspector.exe.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_session import INSPECTOR, PROGRAM, child_at, run_program_test  # noqa: E402
from window_expectations import (APPLICATION_TITLE, CAPTION_PREFIX, CLIENT_SIZE, EMPTY_RESULT_WITH_HINT,  # noqa: E402
                                 ERROR_BOX_CAPTION, FIELDS, INPUT_FIELDS, NOT_A_NUMBER_MESSAGE, UNIT_SIGN_WITHOUT_HINT,
                                 all_results_empty, centre, check_caption, check_layout, close_through_window_manager,
                                 dismiss_error_box, find_main_window, provoke_error_box, recover_with_backspace,
                                 type_worked_example, wait_for_pixels)
from x_session import (Failure, activate, check, move_pointer, press, wait_for, window_name,  # noqa: E402
                       window_size)

WS_THICKFRAME = 0x00040000
WS_MINIMIZEBOX = 0x00020000
WS_MAXIMIZEBOX = 0x00010000
WS_EX_TOOLWINDOW = 0x00000080
WS_EX_APPWINDOW = 0x00040000
ROLE_SYSTEM_TEXT = 42
SS_TYPEMASK = 0x1F
SS_ICON = 0x03


class Program:
    """The program's windows as the inspector sees them, looked at afresh on every call."""

    def __init__(self, session):
        self.session = session

    def main_window(self, windows=None):
        windows = [w for w in windows or self.session.top_windows()
                   if w["visible"] and w["text"].startswith(CAPTION_PREFIX)]
        check(len(windows) == 1, f"the inspector sees {len(windows)} windows captioned {CAPTION_PREFIX!r}")
        return windows[0]

    def fields(self, main=None):
        main = main or self.main_window()
        found = []
        for name, rect, _ in INPUT_FIELDS:
            child = child_at(main, rect)
            if child is None:
                places = ", ".join(f"{c['class']} at {c['in_top_client']}" for c in main.get("children", []))
                raise Failure(f"no control at {name}'s place {rect}; the window's child windows: {places}")
            found.append(child)
        return found

    def focused_field(self):
        main = self.main_window()
        for (name, _, _), field in zip(INPUT_FIELDS, self.fields(main)):
            if field["hwnd"] == main.get("focus"):
                return name
        return None

    def texts(self):
        return [field["text"] for field in self.fields()]

    def accessible(self):
        """(role, name, value) of each field as a screen reader asks for them."""
        return [(field["acc_role"], field["acc_name"], field["acc_value"]) for field in self.fields()]

    def hint_shown(self):
        """The text of status panel 0 and the texts of the tooltips on screen, from one look."""
        windows = self.session.top_windows()
        bars = [c for c in self.main_window(windows)["children"] if c["class"].lower() == "msctls_statusbar32"]
        check(len(bars) == 1, "the window has no status bar control (msctls_statusbar32)")
        tooltips = [w["text"] for w in windows if w["visible"] and w["class"].lower() == "tooltips_class32"]
        return bars[0]["text"], tooltips


def wait_for_focus(program, name, after):
    wait_for(f"the focus in {name} after {after}", lambda: program.focused_field() == name, timeout=10)


def check_window(session, program):
    window = find_main_window(session, timeout=60)  # the Wine session's first program starts slowly
    check_caption(window_name(session, window))
    check(window_size(session, window) == CLIENT_SIZE,
          f"the X window (the client area) is {window_size(session, window)}, expected {CLIENT_SIZE}")
    main = program.main_window()
    check(tuple(main["client_size"]) == CLIENT_SIZE,
          f"GetClientRect gives {main['client_size']}, expected {CLIENT_SIZE}")
    check(not main["zoomed"] and not main["iconic"], "started normally, the window is maximised or minimised")
    for bit, what in ((WS_THICKFRAME, "a sizing frame"), (WS_MINIMIZEBOX, "a minimise button"),
                      (WS_MAXIMIZEBOX, "a maximise button")):
        check(not main["style"] & bit, f"the window has {what} (style {main['style']:#x})")
    check_task_bar_entry(session, main)
    return window


def check_task_bar_entry(session, main):
    # Windows gives a button on the task bar to a visible window that has no
    # owner and is no tool window, or that asks for one (WS_EX_APPWINDOW).
    # The application's window has the entry, titled with the application's
    # title; the main window, owned by it, has none of its own.
    check(main["owner"] != "0x0" and not main["exstyle"] & WS_EX_APPWINDOW,
          "the main window has a task-bar entry of its own")
    owners = [w for w in session.top_windows() if w["hwnd"] == main["owner"]]
    check(len(owners) == 1, "the main window's owner is gone")
    entry = owners[0]
    check(entry["visible"] and entry["owner"] == "0x0" and not entry["exstyle"] & WS_EX_TOOLWINDOW,
          f"the main window's owner ({entry['class']}) has no task-bar entry")
    check(entry["text"] == APPLICATION_TITLE,
          f"the task-bar entry reads {entry['text']!r}, expected the application's title {APPLICATION_TITLE!r}")


def check_keyboard_focus_order(session, program):
    wait_for_focus(program, INPUT_FIELDS[0][0], "the window was shown")
    order = [name for name, _, _ in INPUT_FIELDS]
    for key, steps in (("Tab", order[1:] + order[:1]), ("shift+Tab", [order[3]]), ("Tab", [order[0]]),
                       ("Return", order[1:] + order[:1])):
        for name in steps:
            press(session, key)
            wait_for_focus(program, name, key)
    check(program.texts() == ["", "", "", ""], f"Tab or Enter changed the fields' texts: {program.texts()}")


def check_hints(session, window, program):
    # Each field from off the window, so that no tooltip lies over the next;
    # as no two hints are alike, each one shown is that field's.
    for name, (place, hint) in FIELDS.items():
        session.run(["xdotool", "mousemove", "0", "0"])
        move_pointer(session, window, *centre(place))
        try:
            wait_for(f"{name}'s hint {hint!r} in the status bar", lambda: program.hint_shown()[0] == hint, timeout=10)
        except Failure as failure:
            raise Failure(f"{failure}; it shows {program.hint_shown()[0]!r}")

    name, place, hint = EMPTY_RESULT_WITH_HINT
    # A tooltip shows 0.5 s after the pointer comes to rest and hides 2.5 s
    # later; should a slow look miss it, the pointer leaves and comes back.
    for attempt in range(3):
        session.run(["xdotool", "mousemove", "0", "0"])
        move_pointer(session, window, *centre(place))
        try:
            wait_for(f"{name}'s hint in the status bar and as a tooltip",
                     lambda: program.hint_shown() == (hint, [hint]), timeout=6)
            break
        except Failure as failure:
            if attempt == 2:
                status, tooltips = program.hint_shown()
                raise Failure(f"{failure}: the status bar shows {status!r}, the tooltips {tooltips}")

    sign, place = UNIT_SIGN_WITHOUT_HINT
    move_pointer(session, window, *centre(place))
    wait_for(f"the status bar to empty and the tooltip to hide over {sign}",
             lambda: program.hint_shown() == ("", []), timeout=10)
    # Back off the window, so that no tooltip hides a result.
    session.run(["xdotool", "mousemove", "0", "0"])


def check_error_box_contents(session, program):
    # The application's own window has the same caption (it names the
    # task-bar entry); the box is the one of the dialog class.
    boxes = [w for w in session.visible_windows(text=ERROR_BOX_CAPTION) if w["class"] == "#32770"]
    check(len(boxes) == 1, f"the inspector sees {len(boxes)} dialogs captioned {ERROR_BOX_CAPTION!r}")
    box = boxes[0]
    texts = [c["text"] for c in box["children"] if c["class"].lower() == "static" and c["text"]]
    check(NOT_A_NUMBER_MESSAGE in texts, f"the error box says {texts}, expected {NOT_A_NUMBER_MESSAGE!r}")
    icons = [c for c in box["children"] if c["class"].lower() == "static" and c["style"] & SS_TYPEMASK == SS_ICON
             and c["visible"]]
    check(len(icons) == 1, "the error box shows no icon")
    buttons = [c["text"] for c in box["children"] if c["class"].lower() == "button" and c["visible"]]
    check(buttons == ["OK"], f"the error box has the buttons {buttons}, expected one OK")
    main = program.main_window()
    check(box["owner"] == main["hwnd"], "the error box is not owned by the main window")
    check(not main["enabled"], "the main window takes input while the error box is open")


def run(session, exe):
    program = Program(session)
    # Keep the pointer off the window, so that no tooltip hides a result.
    session.run(["xdotool", "mousemove", "0", "0"])
    session.start_program([exe], "dizidozivuzude.exe")
    session.step = "checking the main window"
    window = check_window(session, program)
    activate(session, window)
    wait_for_pixels(session, window, "when shown", all_results_empty())
    check_layout(session, window)
    session.step = "going round the fields with Tab, Shift+Tab and Enter"
    check_keyboard_focus_order(session, program)
    session.step = "pointing at the fields and a unit sign"
    check_hints(session, window, program)
    session.step = "typing the worked example"
    type_worked_example(session, window)
    check(program.texts() == ["100", "10", "8", "50"], f"the fields hold {program.texts()}")
    session.step = "asking for the fields as a screen reader does"
    expected = [(ROLE_SYSTEM_TEXT, hint, text) for (_, _, hint), text in zip(INPUT_FIELDS, ["100", "10", "8", "50"])]
    check(program.accessible() == expected, f"a screen reader is told {program.accessible()}, expected {expected}")
    session.step = "provoking the error box"
    box = provoke_error_box(session, window)
    check_error_box_contents(session, program)
    dismiss_error_box(session, window, box)
    wait_for_focus(program, INPUT_FIELDS[0][0], "the error box closed")
    check(program.texts()[0] == "1,5,", f"the first field holds {program.texts()[0]!r}, expected '1,5,'")
    recover_with_backspace(session, window)
    check(program.texts()[0] == "1,5", f"after Backspace the first field holds {program.texts()[0]!r}")
    session.step = "closing the window"
    close_through_window_manager(session, window, timeout=15)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR], run,
                              "window, focus order, hints, worked example, error box and close under Wine"))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The input fields' context menu opens from the keyboard both ways a
Windows user expects, Shift+F10 and the Menu key, and Escape closes it with
the focus and the text still in the field:

    program_context_menu_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

A context menu is a top-level window of the system's menu class, #32768.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_e2e_wine import Program  # noqa: E402
from wine_session import INSPECTOR, PROGRAM, run_program_test  # noqa: E402
from window_expectations import INPUT_FIELDS, close_through_window_manager, find_main_window  # noqa: E402
from x_session import activate, press, type_text, wait_for  # noqa: E402

NAMES = [name for name, _, _ in INPUT_FIELDS]
MENU_CLASS = "#32768"


def menu_open(session):
    return any(w["visible"] and w["class"] == MENU_CLASS for w in session.top_windows())


def opens_and_closes(session, program, keys, index, text):
    press(session, keys)
    wait_for(f"{keys} to open the context menu", lambda: menu_open(session), timeout=10)
    press(session, "Escape")
    wait_for("Escape to close the context menu", lambda: not menu_open(session), timeout=10)
    wait_for(f"the focus back in {NAMES[index]}", lambda: program.focused_field() == NAMES[index], timeout=5)
    wait_for(f"{NAMES[index]} to still read {text!r}", lambda: program.texts()[index] == text, timeout=5)


def run(session, exe):
    program = Program(session)
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    activate(session, window)
    wait_for("the focus in the first field", lambda: program.focused_field() == NAMES[0], timeout=10)
    type_text(session, "12")
    session.step = "opening the context menu with Shift+F10"
    opens_and_closes(session, program, "shift+F10", 0, "12")
    session.step = "opening the context menu with the Menu key"
    opens_and_closes(session, program, "Menu", 0, "12")
    session.step = "closing the window"
    close_through_window_manager(session, find_main_window(session), timeout=15)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR], run,
                              "Shift+F10 and the Menu key open the field's context menu, Escape closes it"))

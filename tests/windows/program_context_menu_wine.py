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
from wine_session import WineSession, skip_if_unable  # noqa: E402
from window_expectations import INPUT_FIELDS, close_through_window_manager, find_main_window  # noqa: E402
from x_session import Failure, activate, end_on_signals, press, type_text, wait_for  # noqa: E402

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


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe", file=sys.stderr)
        return 2
    skip_if_unable("program_context_menu_wine")
    exe, inspector = argv[1:]
    end_on_signals()
    session = WineSession(inspector)
    program = Program(session)
    step = "starting Xvfb and Openbox"
    try:
        session.start_x()
        session.start_window_manager()
        step = "starting the program"
        session.start_program([exe], "dizidozivuzude.exe")
        window = find_main_window(session, timeout=60)
        activate(session, window)
        wait_for("the focus in the first field", lambda: program.focused_field() == NAMES[0], timeout=10)
        type_text(session, "12")
        step = "opening the context menu with Shift+F10"
        opens_and_closes(session, program, "shift+F10", 0, "12")
        step = "opening the context menu with the Menu key"
        opens_and_closes(session, program, "Menu", 0, "12")
        close_through_window_manager(session, find_main_window(session), timeout=15)
    except Failure as failure:
        print(f"FAIL while {step}: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print("PASS: Shift+F10 and the Menu key open the field's context menu, Escape closes it")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

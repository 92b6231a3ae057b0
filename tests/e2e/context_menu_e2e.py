#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The input fields' context menu opens from the keyboard both ways a
keyboard user expects, Shift+F10 and the Menu key, and Escape closes it
with the focus and the text still in the field:

    context_menu_e2e.py PATH/TO/dizidozivuzude

The real program on a private X server with Openbox, driven by real key
presses (xdotool). A Qt menu is a window of the program's that no window
manager frames (override-redirect), which the main window is not. That the field kept its focus, its text
and its caret at the end shows in what typing does next: "10", the menu,
Escape and "0" make 100 shares, and the worked example (100, 10, 8, 50)
then paints its results as it does when typed straight through.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import (close_through_window_manager, find_main_window, wait_for_pixels,  # noqa: E402
                                 worked_example_colours)
from x_session import activate, check, press, run_session_test, type_text, wait_for  # noqa: E402

def menus_open(session):
    output = session.run(["xdotool", "search", "--onlyvisible", "--classname", "^dizidozivuzude$"],
                         check_rc=False)
    return [window for window in map(int, output.split())
            if "Override Redirect State: yes" in session.run(["xwininfo", "-id", str(window)], check_rc=False)]


def opens_and_closes(session, keys):
    press(session, keys)
    menus = wait_for(f"{keys} to open the context menu", lambda: session.program_alive() or menus_open(session),
                     timeout=10)
    check(len(menus) == 1, f"{keys} opened {len(menus)} menus")
    press(session, "Escape")
    wait_for("Escape to close the context menu", lambda: not menus_open(session), timeout=10)


def run(session, binary):
    session.start_program([binary], os.path.basename(binary))
    # Keep the pointer off the window, so that no tooltip shows.
    session.run(["xdotool", "mousemove", "0", "0"])
    window = find_main_window(session)
    activate(session, window)
    type_text(session, "10")
    session.step = "opening the context menu with Shift+F10"
    opens_and_closes(session, "shift+F10")
    type_text(session, "0")
    session.step = "opening the context menu with the Menu key"
    opens_and_closes(session, "Menu")
    session.step = "typing the rest of the worked example"
    press(session, "Tab")
    type_text(session, "10")
    press(session, "Tab")
    type_text(session, "8")
    press(session, "Tab")
    type_text(session, "50")
    wait_for_pixels(session, window, "after 10, the menus, 0, then 10, 8 and 50", worked_example_colours())
    session.step = "closing the window"
    close_through_window_manager(session, window)


if __name__ == "__main__":
    sys.exit(run_session_test(sys.argv, ["PATH/TO/dizidozivuzude"], run,
                              "Shift+F10 and the Menu key open the field's context menu, Escape closes it"))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end test of the real program on a private X server.

    main_window_e2e.py PATH/TO/dizidozivuzude

Starts Xvfb (1024x768x24, 96 dpi) on a free display, Openbox on it so that
closing the window goes the way a user closes it, and the program with a
German locale. Then, as a user would:

  * the window comes up with its caption, the client size of its layout
    (tests/window_layout.json) that the window manager may not resize, and
    empty result fields; on the screen, the header, the grid's lines, the
    input fields and the status panels are where the layout puts them;
  * the pointer on each input and result field puts a hint into the status
    bar, a different one for each; on a unit sign the status bar empties;
  * typing 100 shares bought at 10, current price 8 and 50 to buy paints the
    three gain/loss results red and the four euro values blue;
  * a second comma in the first field ("1,5,") brings up the error box
    "Dizidozivuzude"; Return closes it, the results stay empty, and
    Backspace in the same field brings them back;
  * closing the window through the window manager ends the process with
    exit code 0.

Colours are judged on the screen's pixels (window_expectations.py says how);
the X session and the window's expected looks are shared with the Windows
program's test under Wine.

Needs Xvfb, openbox, xdotool, xwininfo, xprop, wmctrl and ImageMagick's
import (scripts/install-deps.sh test installs them). Python's standard
library only.
"""

import os
import re
import sys
import time

# The shared helpers, imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import (CLIENT_SIZE, FIELDS, UNIT_SIGN_WITHOUT_HINT, all_results_empty,  # noqa: E402
                                 centre, check_caption, check_layout, close_through_window_manager,
                                 dismiss_error_box, find_main_window, is_ink, provoke_error_box,
                                 recover_with_backspace, status_panels, type_worked_example, wait_for_pixels,
                                 LAYOUT)
from x_session import (Screenshot, activate, check, move_pointer, run_session_test, wait_for,  # noqa: E402
                       window_name, window_size)

# Motif hints: function and decoration bits that would offer a minimise or
# maximise button.
MWM_HINTS_FUNCTIONS = 1
MWM_HINTS_DECORATIONS = 2
MWM_FUNC_ALL = 1
MWM_FUNC_MINIMIZE = 8
MWM_FUNC_MAXIMIZE = 16
MWM_DECOR_ALL = 1
MWM_DECOR_MINIMIZE = 32
MWM_DECOR_MAXIMIZE = 64


# --- the checks ----------------------------------------------------------

def check_main_window(session):
    session.program_alive()
    window = find_main_window(session)
    check_caption(window_name(session, window))

    size = window_size(session, window)
    check(size == CLIENT_SIZE, f"client area is {size[0]} x {size[1]}, expected {CLIENT_SIZE[0]} x {CLIENT_SIZE[1]}")

    hints = session.run(["xprop", "-id", str(window), "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS"])
    minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
    maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
    check(minimum and maximum, f"WM_NORMAL_HINTS lack a minimum or maximum size: {hints.strip()}")
    check(minimum.groups() == maximum.groups() == tuple(map(str, CLIENT_SIZE)),
          f"minimum {minimum.groups()} and maximum {maximum.groups()} size should both be {CLIENT_SIZE}")
    check_no_minimise_or_maximise_requested(hints)

    # What the window manager concluded: neither resizing nor maximising.
    actions = session.run(["xprop", "-id", str(window), "_NET_WM_ALLOWED_ACTIONS"])
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        check(action not in actions, f"the window manager offers {action}: {actions.strip()}")
    return window


def check_no_minimise_or_maximise_requested(hints):
    motif = re.search(r"_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)", hints)
    check(motif, "the window sets no _MOTIF_WM_HINTS, so window managers add minimise and maximise buttons")
    flags, functions, decorations = (int(value, 0) for value in motif.group(1).split(",")[:3])
    if flags & MWM_HINTS_FUNCTIONS:
        # With the ALL bit set the other bits name what is taken away.
        offered = ~functions if functions & MWM_FUNC_ALL else functions
        check(not offered & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
              f"the window asks for minimise or maximise functions: {motif.group(1)}")
    if flags & MWM_HINTS_DECORATIONS:
        shown = ~decorations if decorations & MWM_DECOR_ALL else decorations
        check(not shown & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
              f"the window asks for minimise or maximise buttons: {motif.group(1)}")
    check(flags & (MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS),
          f"_MOTIF_WM_HINTS restrict neither functions nor decorations: {motif.group(1)}")


def hint_panel_ink(session, window):
    """The ink inside status panel 0, as one comparable value; None where it has none."""
    left, right = status_panels()[0]
    _, top, _, height = LAYOUT["status bar"]["place"]
    shot = Screenshot(session, window)
    ink = tuple((x, y) for y in range(top + 3, top + height - 2) for x in range(left + 2, right - 1)
                if is_ink(shot.at(x, y)))
    return ink or None


def point_at(session, window, place):
    """From off the window onto the place; the panel's ink once it shows.
    A tooltip shows 0.5 s after the pointer comes to rest and may lie over the
    status bar, so only a look within 0.4 s counts."""
    for _ in range(3):
        session.run(["xdotool", "mousemove", "0", "0"])
        wait_for("the status bar to empty with the pointer off the window",
                 lambda: hint_panel_ink(session, window) is None, timeout=5)
        moved = time.monotonic()
        move_pointer(session, window, *centre(place))
        while time.monotonic() - moved < 0.4:
            ink = hint_panel_ink(session, window)
            if ink:
                return ink
    return None


def check_hints_follow_the_pointer(session, window):
    # The words are the widget tests' to read; here the real pointer on a real
    # X server drives the panel, and different hints look different.
    shown = {}
    for name, (place, _) in FIELDS.items():
        shown[name] = point_at(session, window, place)
        check(shown[name], f"the status bar shows no hint with the pointer on {name}")
    alike = len(shown) - len(set(shown.values()))
    check(not alike, f"{alike} fields show the same hint as another one")
    sign, place = UNIT_SIGN_WITHOUT_HINT
    move_pointer(session, window, *centre(place))
    wait_for(f"the status bar to empty over {sign}", lambda: hint_panel_ink(session, window) is None, timeout=5)
    session.run(["xdotool", "mousemove", "0", "0"])


def run(session, binary):
    check(os.access(binary, os.X_OK), f"{binary} is not an executable")
    session.start_program([binary], os.path.basename(binary))
    # Keep the pointer off the window, so that no tooltip hides a result.
    session.run(["xdotool", "mousemove", "0", "0"])
    session.step = "checking the main window"
    window = check_main_window(session)
    activate(session, window)
    wait_for_pixels(session, window, "when shown", all_results_empty())
    check_layout(session, window)
    session.step = "pointing at the fields"
    check_hints_follow_the_pointer(session, window)
    session.step = "typing the worked example"
    type_worked_example(session, window)
    session.step = "provoking the error box"
    box = provoke_error_box(session, window)
    dismiss_error_box(session, window, box)
    recover_with_backspace(session, window)
    session.step = "closing the window"
    close_through_window_manager(session, window)


if __name__ == "__main__":
    sys.exit(run_session_test(sys.argv, ["PATH/TO/dizidozivuzude"], run,
                              "window, layout, hints, worked example, error box and close"))

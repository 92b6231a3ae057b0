#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program honours the show command it is started with: started with
"start /max", as a shortcut set to "Maximised" starts it, the window opens
maximised although it has no maximise button, and closes with exit code 0.

    program_show_command_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

(Started normally it opens at its designed size: program_e2e_wine.py.)
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_session import INSPECTOR, PROGRAM, run_program_test, windows_path  # noqa: E402
from window_expectations import CAPTION_PREFIX, close_through_window_manager, find_main_window  # noqa: E402
from x_session import check, wait_for  # noqa: E402


def run(session, exe):
    # start /wait lasts as long as the program and ends with its exit code.
    session.start_program(["start", "/wait", "/max", windows_path(exe)], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)

    def maximised():
        windows = session.visible_windows(prefix=CAPTION_PREFIX)
        return len(windows) == 1 and windows[0]["zoomed"]
    session.step = "looking at the window started with start /max"
    wait_for("the window to be maximised (IsZoomed)", maximised, timeout=10)
    state = session.run(["xprop", "-id", str(window), "_NET_WM_STATE"])
    check(re.search(r"_NET_WM_STATE_MAXIMIZED_VERT", state) and re.search(r"_NET_WM_STATE_MAXIMIZED_HORZ", state),
          f"the window manager was not asked to maximise the window: {state.strip()}")
    session.step = "closing the window"
    close_through_window_manager(session, window, timeout=15)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR], run, "started with start /max, the window opens maximised"))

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

from wine_session import WineSession, skip_if_unable, windows_path  # noqa: E402
from window_expectations import CAPTION_PREFIX, close_through_window_manager, find_main_window  # noqa: E402
from x_session import Failure, check, end_on_signals, wait_for  # noqa: E402


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe", file=sys.stderr)
        return 2
    skip_if_unable("program_show_command_wine")
    exe, inspector = argv[1], argv[2]
    end_on_signals()
    session = WineSession(inspector)
    try:
        session.start_x()
        session.start_window_manager()
        # start /wait lasts as long as the program and ends with its exit code.
        session.start_program(["start", "/wait", "/max", windows_path(exe)], "dizidozivuzude.exe")
        window = find_main_window(session, timeout=60)

        def maximised():
            windows = session.visible_windows(prefix=CAPTION_PREFIX)
            return len(windows) == 1 and windows[0]["zoomed"]
        wait_for("the window to be maximised (IsZoomed)", maximised, timeout=10)
        state = session.run(["xprop", "-id", str(window), "_NET_WM_STATE"])
        check(re.search(r"_NET_WM_STATE_MAXIMIZED_VERT", state) and re.search(r"_NET_WM_STATE_MAXIMIZED_HORZ", state),
              f"the window manager was not asked to maximise the window: {state.strip()}")
        close_through_window_manager(session, window, timeout=15)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        program_log = session.log_of("dizidozivuzude.exe")
        if program_log:
            print(f"program output:\n{program_log}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print("PASS: started with start /max, the window opens maximised")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

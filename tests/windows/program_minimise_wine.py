#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The focus comes back with the window, as after a switch to another
program and back:

    program_minimise_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe \
                             PATH/TO/start_with_show_command.exe

  * minimised and restored from its task-bar entry (the application's
    window, which the window manager lists), the window has the focus in
    the field that had it, before any key and whichever window the system
    activates first, and the field takes the next digit, and Tab goes on
    from there;
  * started minimised (show command 7, as from a shortcut set to
    "Minimised"; start_with_show_command.exe), the window appears
    when the entry is restored, with the focus in the first field, which
    takes the keys.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_e2e_wine import Program  # noqa: E402
from wine_session import INSPECTOR, PROGRAM, run_program_test, windows_path  # noqa: E402
from window_expectations import (APPLICATION_TITLE, CAPTION_PREFIX, INPUT_FIELDS,  # noqa: E402
                                 close_through_window_manager, find_main_window)
from x_session import activate, active_window, check, press, type_text, wait_for  # noqa: E402

NAMES = [name for name, _, _ in INPUT_FIELDS]


def task_bar_entry(session):
    """The X window of the application's window: the entry a task bar shows."""
    output = session.run(["xdotool", "search", "--name", "^" + re.escape(APPLICATION_TITLE) + "$"], check_rc=False)
    entries = [int(line) for line in output.split()]
    check(len(entries) == 1, f"expected one task-bar entry named {APPLICATION_TITLE!r}, found {len(entries)}")
    return entries[0]


def main_window_shown(session):
    return any(w["visible"] and w["text"].startswith(CAPTION_PREFIX) for w in session.top_windows())


def minimised(session):
    entries = [w for w in session.top_windows() if w["class"] == "TApplication"]
    return not main_window_shown(session) and any(w["iconic"] for w in entries)


def wine_major_version(session):
    found = re.match(r"wine-(\d+)", session.run(["wine", "--version"]).strip())
    check(found is not None, "wine --version names no version")
    return int(found.group(1))


def click_caption(session, window):
    """A click in the middle of the window's title bar, which the window
    manager draws above the client area."""
    extents = session.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check_rc=False)
    found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
    check(found is not None, f"the window manager names no frame for window {window:#x}")
    top = int(found.group(3))
    width = int(re.search(r"Width:\s*(\d+)", session.run(["xwininfo", "-id", str(window)])).group(1))
    session.run(["xdotool", "mousemove", "--window", str(window), str(width // 2), str(-(top // 2)), "click", "1"])


def restore_from_task_bar(session, program, index):
    # What a click on the entry does: the window manager is asked to
    # activate the iconified window; the program then brings up its main
    # window, with the focus where it was.
    session.run(["wmctrl", "-i", "-a", hex(task_bar_entry(session))])
    wait_for("the window to come back", lambda: main_window_shown(session), timeout=10)
    window = find_main_window(session)
    wait_for(f"the focus in {NAMES[index]} as the window comes back",
             lambda: program.focused_field() == NAMES[index], timeout=10)
    if wine_major_version(session) >= 10:
        # Wine 10 gets the window manager's offer of the keyboard
        # (WM_TAKE_FOCUS) before it has restored the window itself, finds
        # nothing it can activate and drops the offer; no Windows program
        # can ask for the keyboard again. So the window is back without it,
        # and the user clicks its title bar, which picks no field.
        click_caption(session, window)
    wait_for("the window to take the keyboard", lambda: active_window(session) == window, timeout=10)


def check_keys_reach(session, program, index, typed, expected):
    wait_for(f"the focus in {NAMES[index]} after the restore",
             lambda: program.focused_field() == NAMES[index], timeout=10)
    type_text(session, typed)
    wait_for(f"{NAMES[index]} to read {expected!r}", lambda: program.texts()[index] == expected, timeout=5)
    press(session, "Tab")
    wait_for(f"Tab to move the focus on to {NAMES[index + 1]}",
             lambda: program.focused_field() == NAMES[index + 1], timeout=5)


def minimise_and_restore(session, program, exe):
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    activate(session, window)
    wait_for("the focus in the first field", lambda: program.focused_field() == NAMES[0], timeout=10)
    press(session, "Tab", "Tab")
    type_text(session, "8")
    wait_for(f"the focus in {NAMES[2]}", lambda: program.focused_field() == NAMES[2], timeout=5)
    session.run(["xdotool", "windowminimize", "--sync", str(window)])
    wait_for("the window to be minimised", lambda: minimised(session), timeout=10)
    restore_from_task_bar(session, program, 2)
    check_keys_reach(session, program, 2, "5", "85")
    close_through_window_manager(session, find_main_window(session), timeout=15)


def start_minimised_and_restore(session, program, exe, launcher):
    # The launcher lasts as long as the program and ends with its exit code.
    session.start_program([launcher, "7", windows_path(exe)], "dizidozivuzude.exe")
    # The Wine session's first program starts slowly.
    wait_for("the program to start minimised", lambda: session.program_alive() or minimised(session), timeout=60)
    restore_from_task_bar(session, program, 0)
    check_keys_reach(session, program, 0, "3", "3")
    close_through_window_manager(session, find_main_window(session), timeout=15)


def run(session, exe, launcher):
    program = Program(session)
    session.step = "minimising and restoring the window"
    minimise_and_restore(session, program, exe)
    session.step = "starting minimised and restoring the window"
    start_minimised_and_restore(session, program, exe, launcher)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR, "PATH/TO/start_with_show_command.exe"], run,
                              "after a minimise and after a minimised start, the restored window has the focus "
                              "in its field"))

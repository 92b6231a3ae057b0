#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where the real program's window comes up, start after start.

    placement_e2e.py PATH/TO/dizidozivuzude [starts]

On a private X server (Xvfb, 1280x1024, 96 dpi) with Openbox, starts the
program again and again (20 times unless given) and checks each time that
the window ends up centred on the screen with its frame, the outer size
that the window manager reports in _NET_FRAME_EXTENTS, and stays there.
Openbox tells the frame's size a few milliseconds after the window maps,
at a moment that varies from start to start, so one start proves little.

Some starts pass options that Qt would take from a command line (-reverse,
-style, -platform, -qwindowgeometry): the program takes no arguments and
must come up as always, centred and not mirrored (the header's caption
starts at the left, after the icon).

Skips (exit code 77) where Xvfb, Openbox or the X tools are missing.
"""

import os
import re
import sys
import time

# The shared helpers, imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import close_through_window_manager, find_main_window  # noqa: E402
from x_session import TOOLS, Failure, Screenshot, Session, end_on_signals, skip_unless_installed  # noqa: E402

SCREEN = (1280, 1024)
STARTS = 20
# Arguments of start i: cycling through these.
ARGUMENTS = [
    [],
    ["-reverse", "-style", "windows"],
    ["-platform", "no-such-platform"],
    ["-qwindowgeometry", "200x100+0+0"],
]
WHITE = (255, 255, 255)
# The first letters of the header's white caption, after six blanks; a
# mirrored window puts the caption at the right end of the header.
CAPTION_START = (40, 4, 60, 31)


def outer_geometry(session, window):
    """Left, top, width and height of the window with its frame."""
    info = session.run(["xwininfo", "-id", str(window)])
    values = {key: int(re.search(rf"^\s*{key}:\s*(-?\d+)", info, re.M).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    extents = session.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check_rc=False)
    found = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", extents)
    if not found:
        return None  # the window manager has not framed it yet
    left, right, top, bottom = (int(value) for value in found.groups())
    return (values["Absolute upper-left X"] - left, values["Absolute upper-left Y"] - top,
            values["Width"] + left + right, values["Height"] + top + bottom)


def centred(geometry):
    if geometry is None:
        return False
    left, top, width, height = geometry
    return (left, top) == (max(0, (SCREEN[0] - width) // 2), max(0, (SCREEN[1] - height) // 2))


def one_start(session, binary, arguments):
    """Starts the program, checks its window, closes it. Returns a finding or None."""
    app = session.start_program([binary, *arguments], os.path.basename(binary))
    try:
        window = find_main_window(session)
        # Give the window manager and the program time to settle, then look
        # twice: the window must be centred and stay so.
        deadline = time.monotonic() + 3
        geometry = outer_geometry(session, window)
        while not centred(geometry) and time.monotonic() < deadline:
            time.sleep(0.05)
            geometry = outer_geometry(session, window)
        time.sleep(0.3)
        geometry = outer_geometry(session, window)
        finding = None
        if not centred(geometry):
            finding = f"outer geometry {geometry} is not centred on {SCREEN[0]}x{SCREEN[1]}"
        else:
            shot = Screenshot(session, window)
            ink = shot.count(CAPTION_START, lambda pixel: pixel == WHITE)
            if ink < 20:
                finding = f"the header's caption does not start at the left ({ink} white pixels): mirrored?"
        close_through_window_manager(session, window)
        return finding
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


def main(argv):
    if len(argv) not in (2, 3):
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude [starts]", file=sys.stderr)
        return 2
    binary = os.path.abspath(argv[1])
    starts = int(argv[2]) if len(argv) == 3 else STARTS
    skip_unless_installed(TOOLS)
    end_on_signals()

    session = Session(screen=SCREEN)
    findings = []
    try:
        session.start_x()
        session.run(["xdotool", "mousemove", "0", "0"])
        for start in range(starts):
            arguments = ARGUMENTS[start % len(ARGUMENTS)]
            try:
                finding = one_start(session, binary, arguments)
            except Failure as failure:
                finding = str(failure)
            if finding:
                findings.append(f"start {start + 1} {' '.join(arguments) or '(no arguments)'}: {finding}")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    if findings:
        print(f"FAIL: {len(findings)} of {starts} starts went wrong:", file=sys.stderr)
        for finding in findings:
            print("  " + finding, file=sys.stderr)
        return 1
    print(f"PASS: {starts} starts, each centred with its frame and not mirrored")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

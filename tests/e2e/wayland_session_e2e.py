#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The real program on a Wayland session, under Weston.

    wayland_session_e2e.py PATH/TO/dizidozivuzude

Weston runs with its X11 back-end inside a private Xvfb, so that xdotool
can type and click into Weston's output as a user would and ImageMagick's
import can read its pixels. The program is started as a Wayland session
starts it: WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland set, DISPLAY set
only where Weston runs XWayland, QT_QPA_PLATFORM unset unless the case says.

For each case the window must come up at its size, take the worked example
(100 shares bought at 10, today 8, 50 to buy: gains and losses red, values
blue), survive the maximise path (Qt's own maximise button on native
Wayland, a double click on the title through XWayland) and come back to its
size with its results, show the error box for "1,5,", survive the same on
the box, and after OK and Backspace at the end of "1,5," show the results
again. The window is
found on the screen by its sky-blue header.

Exit code 77 (skipped) where Weston is not installed.
"""

import os
import re
import shutil
import subprocess
import sys
import time

# The shared helpers, imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import (CAPTION_PREFIX, CLIENT_SIZE, LAYOUT, all_results_empty,  # noqa: E402
                                 ink_problems, worked_example_colours)
from x_session import (Failure, Screenshot, Session, check, end_on_signals, skip_unless_installed,  # noqa: E402
                       wait_for)

TOOLS = ["Xvfb", "weston", "xdotool", "import"]
HEADER_BLUE = bytes(LAYOUT["colours"][LAYOUT["header"]["colour"]])
CLIENT_WIDTH, CLIENT_HEIGHT = CLIENT_SIZE
# The header panel's sky-blue inside its one-pixel frame.
HEADER_INSIDE = (LAYOUT["header"]["place"][2] - 2, LAYOUT["header"]["place"][3] - 2)
SOCKET = "wayland-dizi"
# Weston's output inside Xvfb; the panel with its clock is on top.
OUTPUT = (1000, 740)
PANEL_HEIGHT = 40
DESKTOP_SPOT = (OUTPUT[0] // 2, OUTPUT[1] // 2)
# Weston's X11 back-end passes pointer motion inside its output on as
# relative moves, and its pointer now and then drifted away from the X
# pointer: a click meant for the window landed on the desktop beside it. A
# move that comes in from beside the output starts at the X pointer's own
# position, so every move goes there first.
BESIDE_OUTPUT = (str(OUTPUT[0] + 12), str(OUTPUT[1] + 14))
# Where the pointer rests between steps, on the desktop, clear of the windows.
RESTING_SPOT = (999, 700)

CASES = [
    # what, Weston runs XWayland, extra environment, program is an X11 client
    ("through XWayland", True, {}, True),
    ("natively, without XWayland", False, {}, False),
    ("natively, as QT_QPA_PLATFORM says", True, {"QT_QPA_PLATFORM": "wayland"}, False),
]


class Screen(Screenshot):
    """The whole Xvfb screen, with Weston's output in it, as RGB pixels."""

    def __init__(self, session):
        super().__init__(session, "root")

    def header(self):
        """The client area's top-left corner, from the header's first pixel."""
        start = 0
        while True:
            i = self.pixels.find(HEADER_BLUE, start)
            if i < 0:
                return None
            if i % 3 == 0:
                pixel = i // 3
                return pixel % self.width - 1, pixel // self.width - 1
            start = i + 1

    def run_of(self, x, y, dx, dy):
        n = 0
        while 0 <= x < self.width and 0 <= y < self.height and self.at(x, y) == tuple(HEADER_BLUE):
            n, x, y = n + 1, x + dx, y + dy
        return n


def filled_beyond(screen, origin):
    """True if the window's face reaches beyond its client area, below and
    right of it, where a window of its size shows its frame or whatever lies
    behind: a maximised window. The header's inside always stays at its size."""
    left, top = origin
    face = screen.at(left + 20, top + 130)  # an empty spot of the grid
    x, y = left + CLIENT_WIDTH + 30, top + CLIENT_HEIGHT + 30
    return x < screen.width and y < screen.height and screen.at(x, y) == face


class ClientArea:
    """The window's client area inside a screenshot, for the e2e checks."""

    def __init__(self, screen, origin):
        self.screen, (self.left, self.top) = screen, origin

    def count(self, rect, predicate):
        left, top, width, height = rect
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if predicate(self.screen.at(self.left + x, self.top + y)))


def find_window(session, what):
    """Waits until the header shows at its full size; returns its origin."""
    def probe():
        session.program_alive()
        screen = Screen(session)
        origin = screen.header()
        if origin is None:
            return None
        inside = (screen.run_of(origin[0] + 1, origin[1] + 1, 1, 0),
                  screen.run_of(origin[0] + HEADER_INSIDE[0], origin[1] + 1, 0, 1))
        return origin if inside == HEADER_INSIDE and not filled_beyond(screen, origin) else None
    try:
        return wait_for(what, probe, timeout=10)
    except Failure:
        screen = Screen(session)
        origin = screen.header()
        if origin is None:
            raise Failure(f"{what}: no header on the screen")
        if filled_beyond(screen, origin):
            raise Failure(f"{what}: the window is maximised")
        inside = (screen.run_of(origin[0] + 1, origin[1] + 1, 1, 0),
                  screen.run_of(origin[0] + HEADER_INSIDE[0], origin[1] + 1, 0, 1))
        raise Failure(f"{what}: the header's inside is {inside[0]}x{inside[1]} pixels, "
                      f"expected {HEADER_INSIDE[0]}x{HEADER_INSIDE[1]} (a client area {CLIENT_WIDTH}x{CLIENT_HEIGHT}), "
                      f"its first blue pixel at {origin[0] + 1},{origin[1] + 1} (Weston's panel ends at {PANEL_HEIGHT})")


def wait_for_results(session, what, expectations):
    deadline = time.monotonic() + 5
    while True:
        origin = find_window(session, what)
        problems = ink_problems(ClientArea(Screen(session), origin), expectations)
        if not problems:
            return origin
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: " + "; ".join(problems))
        time.sleep(0.2)


def xdo(session, *args):
    session.run(["xdotool", *args])


def move_to(x, y):
    """xdotool's words for a pointer move that Weston follows exactly."""
    return ["mousemove", *BESIDE_OUTPUT, "mousemove", str(x), str(y)]


def frame_around(origin):
    """The window with its title bar, from its client area's origin."""
    return origin[0] - 10, origin[1] - 40, CLIENT_WIDTH + 20, CLIENT_HEIGHT + 50


def changed_area(before, after):
    """Bounding box of the pixels that differ, outside the main window (where
    either screenshot shows it) and below Weston's panel; None if none."""
    frames = [frame_around(origin) for origin in (before.header(), after.header()) if origin is not None]
    xs, ys = [], []
    for y in range(PANEL_HEIGHT, min(OUTPUT[1], before.height)):
        row = y * before.width * 3
        if before.pixels[row:row + OUTPUT[0] * 3] == after.pixels[row:row + OUTPUT[0] * 3]:
            continue
        for x in range(0, OUTPUT[0]):
            if any(fx <= x < fx + fw and fy <= y < fy + fh for fx, fy, fw, fh in frames):
                continue
            if before.at(x, y) != after.at(x, y):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def still_screen(session):
    """A screenshot once the screen has stopped changing."""
    last = Screen(session)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        time.sleep(0.3)
        current = Screen(session)
        if current.pixels == last.pixels:
            return current
        last = current
    return last


def maximise_by_title(session, frame_left, frame_top, frame_width, native):
    """What a user does to maximise: Qt's maximise button on native
    Wayland (left of the close button at the right end of the title bar);
    through XWayland Weston's frame has no such button, and a double click
    on the title maximises."""
    if native:
        xdo(session, *move_to(frame_left + frame_width - 40, frame_top + 14), "click", "1")
    else:
        xdo(session, *move_to(frame_left + 60, frame_top + 14), "click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(1.5)  # the compositor's answer and the way back
    xdo(session, *move_to(*RESTING_SPOT))
    session.program_alive()


def weston_major_version():
    found = re.search(r"(\d+)\.", subprocess.run(["weston", "--version"], capture_output=True, text=True,
                                                  timeout=10).stdout)
    return int(found.group(1)) if found else 0


def start_weston(session, xwayland):
    # Pixman draws on the CPU: no GL driver needed on a machine without one.
    # Without a launcher of its own, Weston's panel offers a terminal, which
    # a stray click under load opened over the window, taking the keyboard.
    # One that starts nothing takes its place. Weston's on-screen keyboard,
    # its input method, would open under the window whenever an input field
    # has the focus and close for the error box, changing the screen beside
    # the window that the steps compare; an input method that starts nothing
    # keeps it away.
    #
    # Weston 14 (Debian 13) places the first X11 window in the output's
    # top-left corner, where its panel covers the window's title bar and the
    # top rows of the client; without the panel nothing covers it. Weston 10
    # (Debian 12) places windows clear of its panel, which stays.
    config = os.path.join(session.workdir, "weston.ini")
    with open(config, "w") as ini:
        if weston_major_version() >= 14:
            ini.write("[shell]\npanel-position=none\n")
        ini.write("[launcher]\nicon=/usr/share/weston/terminal.png\npath=/bin/true\n")
        ini.write("[input-method]\npath=/bin/true\n")
    argv = ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={SOCKET}",
            f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", "--idle-time=0", f"--config={config}"]
    if xwayland:
        argv.append("--xwayland")
    weston = session.spawn(argv, env=session.env)
    wait_for("Weston's socket", lambda: weston.poll() is None and os.path.exists(
        os.path.join(session.env["XDG_RUNTIME_DIR"], SOCKET)) or weston.poll() is not None)
    check(weston.poll() is None, "Weston did not start: " + session.log_of("weston"))
    # Weston shows red until its desktop shell has drawn the background and
    # panel; a window mapped before that may stay unseen.
    wait_for("Weston's desktop", lambda: weston.poll() is not None or Screen(session).at(*DESKTOP_SPOT) not in (
        (255, 0, 0), (0, 0, 0)))
    check(weston.poll() is None, "Weston ended: " + session.log_of("weston"))
    if not xwayland:
        return None
    found = wait_for("Weston's XWayland display",
                     lambda: re.search(r"xserver listening on display (:\d+)", session.log_of("weston")))
    return found.group(1)


def run_case(binary, what, xwayland, extra, expect_x11):
    session = Session()
    try:
        session.start_x(window_manager=False)
        x11_display = start_weston(session, xwayland)
        # As a Wayland session starts programs: Xvfb and its platform are
        # only the test's way to see and type.
        env = {key: value for key, value in session.env.items()
               if key not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
        env.update({"WAYLAND_DISPLAY": SOCKET, "XDG_SESSION_TYPE": "wayland", **extra})
        if x11_display:
            env["DISPLAY"] = x11_display
        session.start_program([binary], os.path.basename(binary), env=env)
        xdo(session, *move_to(*RESTING_SPOT))

        left, top = find_window(session, f"{what}: the window at its size")
        wait_for_results(session, f"{what}: when shown", all_results_empty())
        if x11_display:
            listed = subprocess.run(["xdotool", "search", "--name", "^" + re.escape(CAPTION_PREFIX)],
                                    capture_output=True, env={**env, "DISPLAY": x11_display},
                                    timeout=10).stdout.split()
            check(bool(listed) == expect_x11,
                  f"{what}: the window {'is not' if expect_x11 else 'is'} an X11 window on XWayland")

        # Weston gives the keyboard to the window clicked.
        xdo(session, *move_to(left + 37, top + 96), "click", "1")
        for keys in (["type", "--delay", "40", "100"], ["key", "Tab"], ["type", "--delay", "40", "10"],
                     ["key", "Return"], ["type", "--delay", "40", "8"], ["key", "Tab"],
                     ["type", "--delay", "40", "50"]):
            xdo(session, *keys)
        xdo(session, *move_to(*RESTING_SPOT))
        wait_for_results(session, f"{what}: after typing 100, 10, 8 and 50", worked_example_colours())

        maximise_by_title(session, left - 3, top - 30, CLIENT_WIDTH + 6, native=not expect_x11)
        left, top = wait_for_results(session, f"{what}: after the maximise path", worked_example_colours())

        # Tab wraps to the shares field and selects it; "1,5," is no number.
        before = still_screen(session)
        xdo(session, "key", "Tab")
        xdo(session, "type", "--delay", "40", "1,5,")
        box = wait_for(f"{what}: the error box",
                       lambda: session.program_alive() or changed_area(before, Screen(session)), timeout=10)
        check(box[2] > 150 and box[3] > 60, f"{what}: the error box is only {box[2]} x {box[3]}")
        maximise_by_title(session, box[0], box[1], box[2], native=not expect_x11)
        def box_at_its_size():
            session.program_alive()
            area = changed_area(before, still_screen(session))
            return area is not None and area[2] < OUTPUT[0] - 50 and area[3] < OUTPUT[1] - 100
        wait_for(f"{what}: the error box back at its size after the maximise path", box_at_its_size)

        # The box has the keyboard; Return is its OK. The failed conversion
        # is the first one, so no result shows; Backspace makes it 1,5.
        xdo(session, *move_to(box[0] + box[2] // 2, box[1] + 10), "click", "1")
        xdo(session, "key", "Return")
        xdo(session, *move_to(*RESTING_SPOT))
        wait_for(f"{what}: the error box to close",
                 lambda: session.program_alive() or changed_area(before, Screen(session)) is None)
        left, top = wait_for_results(session, f"{what}: after the error box", all_results_empty())
        # Whether the compositor gives the keyboard back to the window after
        # the box is its own choice (Weston does not always): a click behind
        # the text puts the caret at its end.
        xdo(session, *move_to(left + 58, top + 96), "click", "1", *move_to(*RESTING_SPOT))
        xdo(session, "key", "BackSpace")
        wait_for_results(session, f"{what}: after Backspace", worked_example_colours())
        session.program_alive()
    except Failure as failure:
        raise Failure(f"{failure}\nprogram output: {session.log_of(session.app_name)}")
    finally:
        session.close()


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude", file=sys.stderr)
        return 2
    binary = os.path.abspath(argv[1])
    skip_unless_installed(TOOLS)
    end_on_signals()
    cases = [case for case in CASES if not case[1] or shutil.which("Xwayland")]
    try:
        for case in cases:
            run_case(binary, *case)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    skipped = len(CASES) - len(cases)
    print(f"PASS: {', '.join(case[0] for case in cases)}" + (f" ({skipped} skipped: no Xwayland)" if skipped else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""End-to-end test of the real program on a private X server.

    main_window_e2e.py PATH/TO/dizidozivuzude

Starts Xvfb (1024x768x24, 96 dpi) on a free display, Openbox on it so that
closing the window goes the way a user closes it, and the program with a
German locale. Then, as a user would:

  * the window comes up with its caption, a client area of 415 x 198 that
    the window manager may not resize, and empty result fields;
  * typing 100 shares bought at 10, current price 8 and 50 to buy paints the
    three gain/loss results red and the four euro values blue;
  * a second comma in the first field ("1,5,") brings up the error box
    "Dizidozivuzude"; Return closes it, the results stay empty, and
    Backspace in the same field brings them back;
  * closing the window through the window manager ends the process with
    exit code 0.

Colours are judged on the screen's pixels: text is anti-aliased on the grey
window face, so a red glyph shows as blends of (255, 0, 0) with that grey,
whose green and blue stay equal; a blue glyph likewise keeps red and green
equal. Checking that balance, not only "reddish", tells clRed from a dark
red or an orange.

Needs Xvfb, openbox, xdotool, xwininfo, xprop, wmctrl and ImageMagick's
import (scripts/install-deps.sh test installs them). Python's standard
library only.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CAPTION_PREFIX = "Tarvanel    Freeware     "
ERROR_BOX_CAPTION = "Dizidozivuzude"
CLIENT_SIZE = (415, 198)

# Client-area rectangles (left, top, width, height) of the result labels,
# from the form description.
GAIN_LOSS_LABELS = {
    "Label_aktWertUnterschied": (174, 112, 53, 13),
    "Label_aktWertKurs": (174, 130, 53, 13),
    "Label_BestNcachZukaufProzent": (334, 112, 53, 13),
}
VALUE_LABELS = {
    "Label_BestandAkteinwert": (96, 156, 53, 13),
    "Label_aktWert": (174, 156, 53, 13),
    "Label_ZukaufWert": (254, 156, 53, 13),
    "Label_WertnachZukauf": (338, 156, 53, 13),
}
OTHER_RESULT_LABELS = {
    "Label_AnzahlNachZukauf": (334, 90, 53, 13),
    "Label_NeuDurchschnittkurs": (346, 128, 41, 13),
}
ALL_RESULT_LABELS = {**GAIN_LOSS_LABELS, **VALUE_LABELS, **OTHER_RESULT_LABELS}

# A glyph of 11 pixels has a few fully covered pixels per digit; three is
# well below what any non-empty caption shows and well above noise.
MIN_INK_PIXELS = 3

TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl", "import"]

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


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=10.0, interval=0.1):
    """Polls probe() until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def die_with_parent():
    # Runs in each child before exec: should this script be killed outright
    # (a CTest time-out), the kernel ends Xvfb, Openbox and the program too.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """Xvfb, window manager and program, ended in reverse order on close()."""

    SCREEN = (1024, 768)

    def __init__(self, binary):
        self.binary = binary
        self.processes = []
        self.workdir = tempfile.mkdtemp(prefix="dizi-e2e-")
        os.chmod(self.workdir, 0o700)
        self.env = None
        self.app = None

    def spawn(self, argv, **kwargs):
        log = open(os.path.join(self.workdir, os.path.basename(argv[0]) + ".log"), "wb")
        process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                   preexec_fn=die_with_parent, **kwargs)
        log.close()
        self.processes.append(process)
        return process

    def log_of(self, name):
        try:
            with open(os.path.join(self.workdir, name + ".log"), errors="replace") as log:
                return log.read().strip()
        except OSError:
            return ""

    def start_x(self):
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.SCREEN, "-dpi", "96",
                    "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        # Xvfb writes the display number it found free once it accepts clients.
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            readable, _, _ = select.select([read_end], [], [], max(remaining, 0))
            chunk = os.read(read_end, 16) if readable else b""
            if not chunk:
                os.close(read_end)
                raise Failure("Xvfb did not report a display number: " + self.log_of("Xvfb"))
            number += chunk
        os.close(read_end)

        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("LC_", "QT_", "XDG_")) and key not in ("LANGUAGE", "XAUTHORITY")}
        env.update({
            "DISPLAY": ":" + number.decode().strip(),
            "LANG": "de_DE.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            # A private home for Openbox's and Qt's files; no user settings.
            "XDG_RUNTIME_DIR": self.workdir,
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "config"),
            "XDG_CACHE_HOME": os.path.join(self.workdir, "cache"),
            "XDG_DATA_HOME": os.path.join(self.workdir, "data"),
        })
        self.env = env

    def start_window_manager(self):
        self.spawn(["openbox", "--sm-disable"], env=self.env)
        wait_for("Openbox to manage the screen",
                 lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                                          check_rc=False))

    def start_program(self, arguments=()):
        self.app = self.spawn([self.binary, *arguments], env=self.env)

    def run(self, argv, check_rc=True, binary=False):
        try:
            result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(argv)} hung for 10 s")
        if check_rc and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
        return result.stdout if binary else result.stdout.decode(errors="replace")

    def program_alive(self):
        check(self.app.poll() is None,
              f"the program ended early with exit code {self.app.returncode}: {self.log_of(os.path.basename(self.binary))}")

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)


# --- the X side: windows and pixels -------------------------------------

def windows_named(session, pattern):
    output = session.run(["xdotool", "search", "--onlyvisible", "--name", pattern], check_rc=False)
    return [int(line) for line in output.split()]


def window_name(session, window):
    return session.run(["xdotool", "getwindowname", str(window)]).rstrip("\n")


def active_window(session):
    output = session.run(["xdotool", "getactivewindow"], check_rc=False).strip()
    return int(output) if output.isdigit() else None


def activate(session, window):
    session.run(["xdotool", "windowactivate", "--sync", str(window)], check_rc=False)
    wait_for(f"window {window:#x} to become active", lambda: active_window(session) == window, timeout=5)


def press(session, *keys):
    session.run(["xdotool", "key", "--delay", "30", *keys])


def type_text(session, text):
    session.run(["xdotool", "type", "--delay", "30", text])


class Screenshot:
    """The client area of one window as RGB pixels."""

    def __init__(self, session, window):
        data = session.run(["import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"], binary=True)
        # P6 header: magic, width, height, maximum, each followed by blanks.
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        check(fields is not None and fields.group(3) == b"255", "import did not deliver an 8-bit PPM")
        self.width, self.height = int(fields.group(1)), int(fields.group(2))
        self.pixels = data[fields.end():]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i], self.pixels[i + 1], self.pixels[i + 2]

    def count(self, rect, predicate):
        left, top, width, height = rect
        return sum(1 for y in range(top, top + height) for x in range(left, left + width)
                   if predicate(self.at(x, y)))


def is_red_ink(pixel):
    # (255, 0, 0) blended with the grey face: red stays high, green = blue.
    r, g, b = pixel
    return r >= 245 and g <= 120 and abs(g - b) <= 3


def is_blue_ink(pixel):
    r, g, b = pixel
    return b >= 245 and r <= 120 and abs(r - g) <= 3


def is_green_ink(pixel):
    r, g, b = pixel
    return g - max(r, b) >= 60


def is_ink(pixel):
    # Anything that is not the grey window face: dark or coloured.
    return max(pixel) < 200 or max(pixel) - min(pixel) > 40


def ink_problems(shot, expectations):
    """expectations: (label, rect, kind of pixel, wanted); wanted is "some" or
    "none". Returns what does not hold, in words."""
    problems = []
    for name, rect, predicate, wanted in expectations:
        found = shot.count(rect, predicate)
        kind = predicate.__name__.replace("is_", "").replace("_", " ")
        if wanted == "none" and found:
            problems.append(f"{name} shows {found} {kind} pixels, expected none")
        elif wanted == "some" and found < MIN_INK_PIXELS:
            problems.append(f"{name} shows {found} {kind} pixels, expected at least {MIN_INK_PIXELS}")
    return problems


def wait_for_pixels(session, window, what, expectations, timeout=5.0):
    """Takes screenshots until every expectation holds; fails with the last findings."""
    deadline = time.monotonic() + timeout
    while True:
        session.program_alive()
        problems = ink_problems(Screenshot(session, window), expectations)
        if not problems:
            return
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: " + "; ".join(problems))
        time.sleep(0.15)


def all_results_empty():
    return [(name, rect, is_ink, "none") for name, rect in ALL_RESULT_LABELS.items()]


def worked_example_colours():
    expectations = []
    for name, rect in GAIN_LOSS_LABELS.items():
        expectations.append((name, rect, is_red_ink, "some"))
        expectations.append((name, rect, is_green_ink, "none"))
    for name, rect in VALUE_LABELS.items():
        expectations.append((name, rect, is_blue_ink, "some"))
    for name, rect in OTHER_RESULT_LABELS.items():
        expectations.append((name, rect, is_ink, "some"))
    return expectations


# --- the checks ----------------------------------------------------------

def check_main_window(session):
    session.program_alive()
    windows = wait_for(f'the main window with a caption starting "{CAPTION_PREFIX}"',
                       lambda: session.program_alive() or windows_named(session, "^" + re.escape(CAPTION_PREFIX)))
    check(len(windows) == 1, f"expected one main window, found {len(windows)}")
    window = windows[0]
    caption = window_name(session, window)
    check(caption.startswith(CAPTION_PREFIX) and len(caption) > len(CAPTION_PREFIX),
          f"caption {caption!r} should be {CAPTION_PREFIX!r} followed by the maker's address")

    info = session.run(["xwininfo", "-id", str(window)])
    size = tuple(int(re.search(rf"^\s*{key}:\s*(\d+)", info, re.M).group(1)) for key in ("Width", "Height"))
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


def type_worked_example(session, window):
    # The focus starts in the shares field; Tab and Enter both move on.
    type_text(session, "100")
    press(session, "Tab")
    type_text(session, "10")
    press(session, "Return")
    type_text(session, "8")
    press(session, "Tab")
    type_text(session, "50")
    wait_for_pixels(session, window, "after typing 100, 10, 8 and 50", worked_example_colours())


def check_error_box(session, window):
    # Tab from the last field wraps to the shares field and selects its text,
    # so "1,5," replaces "100" and its second comma makes it no number.
    press(session, "Tab")
    type_text(session, "1,5,")
    pattern = "^" + re.escape(ERROR_BOX_CAPTION) + "$"
    boxes = wait_for(f'an error box captioned "{ERROR_BOX_CAPTION}"',
                     lambda: session.program_alive() or windows_named(session, pattern))
    check(len(boxes) == 1, f"expected one error box, found {len(boxes)}")
    box = boxes[0]
    check(box != window, "the error box must be a window of its own")

    # The box takes the keyboard; Return presses its OK button.
    activate(session, box)
    press(session, "Return")
    wait_for("the error box to close", lambda: not windows_named(session, pattern), timeout=5)
    session.program_alive()
    check(windows_named(session, "^" + re.escape(CAPTION_PREFIX)) == [window],
          "the main window is gone after the error box closed")

    # The failed conversion is the first one, so no result shows a value.
    wait_for_pixels(session, window, "after the error box", all_results_empty())

    # The field kept "1,5," and has the focus again: Backspace makes it 1,5,
    # and the results (15 bought at 10, now 8) are red and blue as before.
    wait_for("the main window to be active again", lambda: active_window(session) == window, timeout=5)
    press(session, "BackSpace")
    wait_for_pixels(session, window, "after Backspace removed the second comma", worked_example_colours())


def check_close(session, window):
    session.program_alive()
    # _NET_CLOSE_WINDOW to the window manager, which asks the window to close.
    session.run(["wmctrl", "-i", "-c", hex(window)])
    try:
        code = session.app.wait(timeout=5)
    except subprocess.TimeoutExpired:
        raise Failure("the program still runs 5 s after the window manager closed its window")
    check(code == 0, f"the program ended with exit code {code}, expected 0")


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude", file=sys.stderr)
        return 2
    binary = os.path.abspath(argv[1])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        # No fault of the program: CTest's skip code, naming the tools.
        print(f"SKIP: {', '.join(missing)} not installed (scripts/install-deps.sh test installs them)")
        return 77
    if not os.access(binary, os.X_OK):
        print(f"FAIL: {binary} is not an executable", file=sys.stderr)
        return 1

    # A CTest time-out or Ctrl+C still tears the X server down.
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, lambda number, frame: sys.exit(128 + number))

    session = Session(binary)
    step = "starting Xvfb"
    try:
        session.start_x()
        step = "starting Openbox"
        session.start_window_manager()
        step = "starting the program"
        session.start_program()
        # Keep the pointer off the window, so that no tooltip hides a result.
        session.run(["xdotool", "mousemove", "0", "0"])
        step = "checking the main window"
        window = check_main_window(session)
        activate(session, window)
        wait_for_pixels(session, window, "when shown", all_results_empty())
        step = "typing the worked example"
        type_worked_example(session, window)
        step = "provoking the error box"
        check_error_box(session, window)
        step = "closing the window"
        check_close(session, window)
    except Failure as failure:
        program_log = session.log_of(os.path.basename(binary))
        print(f"FAIL while {step}: {failure}", file=sys.stderr)
        if program_log:
            print(f"program output:\n{program_log}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print("PASS: window, worked example, error box and close")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How the real program ends when nobody clicks its close button.

    clean_ends_e2e.py PATH/TO/dizidozivuzude

  * Without a display (nothing set, or a display that cannot be opened) it
    says so in one German-and-English line and ends with exit code 1, not
    with an abort and a core dump.
  * SIGTERM (log-off, shutdown) and SIGHUP (its terminal gone) close the
    window the orderly way, also while the error box is open: exit code 0.
  * The X server going away (the end of a log-in session) ends it with
    exit code 0 too.

Runs on a private Xvfb with Openbox (x_session.py), as main_window_e2e.py
does. Without those tools only the checks without a display run, and the
test reports CTest's skip code for the rest.
"""

import os
import signal
import subprocess
import sys

# The shared helpers, imported without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import error_boxes, find_main_window  # noqa: E402
from x_session import (SKIP, TOOLS, Failure, Session, activate, check, end_on_signals, missing_tools,  # noqa: E402
                       press, type_text, wait_for)

NO_DISPLAY_EXIT_CODE = 1


def check_no_display(binary):
    base = {key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    cases = [
        ("no display at all", {}),
        ("an X display that is not there", {"DISPLAY": ":4711"}),
        ("a Wayland display that is not there", {"WAYLAND_DISPLAY": "wayland-dizi-none"}),
        ("an explicit platform without its display", {"QT_QPA_PLATFORM": "xcb"}),
    ]
    for what, extra in cases:
        result = subprocess.run([binary], env={**base, **extra}, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=20)
        stderr = result.stderr.decode(errors="replace")
        check(result.returncode == NO_DISPLAY_EXIT_CODE,
              f"{what}: exit code {result.returncode}, expected {NO_DISPLAY_EXIT_CODE}: {stderr}")
        ours = [line for line in stderr.splitlines() if line.startswith("dizidozivuzude:")]
        check(len(ours) == 1, f"{what}: expected one line of the program's own, got: {stderr!r}")
        line = ours[0]
        # German and English, naming what is missing and the way out.
        for word in ("Keine Anzeige", "No display", "DISPLAY", "dizidozivuzude-headless"):
            check(word in line, f"{what}: the line lacks {word!r}: {line!r}")
        check("Reinstalling" not in stderr, f"{what}: Qt's advice to reinstall is still shown: {stderr!r}")


def start_session(binary):
    session = Session()
    try:
        session.start_x()
        session.start_program([binary], os.path.basename(binary))
        activate(session, find_main_window(session))
    except BaseException:
        session.close()
        raise
    return session


def open_error_box(session):
    # The recalculation converts the price only once the shares are there.
    type_text(session, "100")
    press(session, "Tab")
    type_text(session, "1,,")
    wait_for("the error box", lambda: session.program_alive() or error_boxes(session))


def check_signal_ends_cleanly(binary, signum, with_error_box):
    what = f"{signal.Signals(signum).name}{' with the error box open' if with_error_box else ''}"
    session = start_session(binary)
    try:
        if with_error_box:
            open_error_box(session)
        session.app.send_signal(signum)
        try:
            code = session.app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what}: the program still runs 5 s later")
        check(code == 0, f"{what}: exit code {code}, expected 0: {session.log_of(session.app_name)}")
    finally:
        session.close()


def check_display_loss_ends_cleanly(binary):
    session = start_session(binary)
    try:
        session.end_x_session()
        try:
            code = session.app.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise Failure("the program still runs 5 s after its X server ended")
        check(code == 0, f"after the X server ended: exit code {code}, expected 0: "
                         f"{session.log_of(session.app_name)}")
    finally:
        session.close()


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude", file=sys.stderr)
        return 2
    binary = os.path.abspath(argv[1])
    end_on_signals()
    step = "starting without a display"
    try:
        # These need no X tools, so they run on every machine.
        check_no_display(binary)
        missing = missing_tools(TOOLS)
        if missing:
            print(f"PASS: no display. SKIP: the signal and display-loss checks: "
                  f"{', '.join(missing)} not installed (scripts/install-deps.sh test installs them)")
            return SKIP
        for signum, with_box in ((signal.SIGTERM, False), (signal.SIGHUP, False), (signal.SIGTERM, True)):
            step = f"ending with {signal.Signals(signum).name}"
            check_signal_ends_cleanly(binary, signum, with_box)
        step = "losing the X server"
        check_display_loss_ends_cleanly(binary)
    except Failure as failure:
        print(f"FAIL while {step}: {failure}", file=sys.stderr)
        return 1
    print("PASS: no display, SIGTERM, SIGHUP, SIGTERM over the error box, X server gone")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

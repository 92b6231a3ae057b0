# SPDX-License-Identifier: MIT
"""The X session of the end-to-end tests (tests/e2e/x_session.py) with Wine
in it: Windows programs started through wine on the session's display, with
the German locale, in the Wine prefix that WINEPREFIX names (one prefix for
all Windows tests; CTest sets it). window_inspector.exe, run under the same
Wine server, reads what X cannot: controls' texts, the focus, the client
size and the show state.

Every test that needs Wine skips (exit code 77) when wine, the X tools or
the German locale are missing. run_program_test is the main of each test
of the program: the command line, the skip, the session and the report.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from x_session import SKIP, TOOLS, Failure, Session, check, missing_tools, run_session_test  # noqa: E402

# No Mono or Gecko installers, no debug chatter, and no menu entries or file
# associations written into the host's desktop when a shortcut is made.
WINE_ENV = {
    "WINEDLLOVERRIDES": "mscoree,mshtml=,winemenubuilder.exe=d",
    "WINEDEBUG": "-all",
}
GERMAN_LOCALE = "de_DE.UTF-8"
# The paths a test's command line names.
PROGRAM = "PATH/TO/dizidozivuzude.exe"
INSPECTOR = "PATH/TO/window_inspector.exe"


def reasons_to_skip():
    """Why the test cannot run on this machine, in words, or None."""
    missing = missing_tools(["wine", "wineserver", *TOOLS])
    if missing:
        return f"missing {', '.join(missing)}; scripts/install-deps.sh test installs them"
    if "WINEPREFIX" not in os.environ:
        return "WINEPREFIX is not set; run the Windows tests through ctest (cmake --workflow --preset windows)"
    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if not any(name.lower().replace("-", "") == "de_de.utf8" for name in locales):
        return (f"the locale {GERMAN_LOCALE} is missing, so Wine would not use the comma; "
                "scripts/install-deps.sh test makes it")
    return None


def skip_if_unable(name):
    reason = reasons_to_skip()
    if reason:
        print(f"SKIP {name}: {reason}")
        sys.exit(SKIP)


def run_program_test(argv, usage, body, passed):
    """run_session_test under Wine: argv holds the paths that usage names,
    window_inspector.exe (INSPECTOR) among them, which the session takes;
    body(session, *the other paths) runs in it. Returns the exit code."""
    name = os.path.splitext(os.path.basename(argv[0]))[0]
    inspector = usage.index(INSPECTOR)

    def body_without_inspector(session, *paths):
        body(session, *paths[:inspector], *paths[inspector + 1:])
    return run_session_test(argv, usage, body_without_inspector, passed,
                            new_session=lambda paths: WineSession(paths[inspector]),
                            skip=lambda: skip_if_unable(name))


def windows_path(path):
    # Wine maps the Unix root to drive Z:.
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WineSession(Session):
    def __init__(self, inspector):
        # At 96 dpi: Wine takes the resolution from its prefix, not from X.
        super().__init__(extra_env=dict(WINE_ENV, WINEPREFIX=os.environ["WINEPREFIX"]))
        self.inspector = os.path.abspath(inspector)

    def start_x(self):
        super().start_x()
        # One Wine server for the whole test, kept running between programs:
        # without it every wine call starts the server and the prefix's
        # services afresh, several seconds each. A server still running from
        # the test before (it lingers a few seconds) is ended first, or the
        # new one would not start.
        for argv in (["wineserver", "-k"], ["wineserver", "-w"], ["wineserver", "-p"]):
            code = subprocess.run(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  timeout=30).returncode
        check(code == 0, f"wineserver -p failed with exit code {code}")

    def start_program(self, argv, name):
        return super().start_program(["wine", *argv], name)

    def wine(self, *argv, timeout=60):
        """Runs a Windows console program to its end; returns its exit code and output."""
        return self.run_to_end(["wine", *argv], timeout)

    def run_to_end(self, argv, timeout=60):
        # The output goes to a file, not a pipe: a Wine service that this
        # call happens to start (the desktop, a device driver host) inherits
        # the output and outlives the call, so a pipe would never close.
        with tempfile.TemporaryFile() as output:
            try:
                code = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                                      stderr=subprocess.DEVNULL, timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                raise Failure(f"{' '.join(argv)} hung for {timeout} s")
            output.seek(0)
            return code, output.read().decode("utf-8", errors="replace").replace("\r\n", "\n")

    def top_windows(self):
        """Every top-level window of the Wine session, as window_inspector.exe sees it."""
        code, output = self.wine(self.inspector, timeout=20)
        check(code == 0, f"window_inspector.exe failed with exit code {code}")
        return [json.loads(line) for line in output.splitlines() if line.startswith("{")]

    def visible_windows(self, text=None, prefix=None):
        found = []
        for window in self.top_windows():
            if not window["visible"]:
                continue
            if text is not None and window["text"] != text:
                continue
            if prefix is not None and not window["text"].startswith(prefix):
                continue
            found.append(window)
        return found

    def close(self):
        # End the Wine session before its display goes away: the Wine server
        # and its helper processes would otherwise outlive the test.
        if self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)
            subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=30)
        super().close()


def child_at(window, rect, slack=0):
    """The child window whose place in the client area is rect (left, top, width, height)."""
    for child in window.get("children", []):
        left, top, width, height = child["in_top_client"]
        if all(abs(a - b) <= slack for a, b in zip((left, top, width, height), rect)):
            return child
    return None

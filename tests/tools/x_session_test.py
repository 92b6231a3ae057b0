#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The private X session (scripts/lib/x-session.sh) run around a command:
sessions started at the same moment each get a display of their own that
only their own command can use, and a session stopped by a signal ends its
command while the display is still there, then everything else.

Environment: DIZI_SOURCE_DIR (the project). Skips (77) without Xvfb, xauth,
mcookie or xdotool.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.environ.get("DIZI_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(SOURCE, "scripts", "lib", "x-session.sh")
TOOLS = ["Xvfb", "xauth", "mcookie", "xdotool"]

# The command in each session: its display, the screen's size as its own
# cookie's holder sees it, and whether a client without the cookie gets in.
REPORT = """
echo "display $DISPLAY"
echo "size $(xdotool getdisplaygeometry)"
if XAUTHORITY=/dev/null xdotool getdisplaygeometry >/dev/null 2>&1; then echo "stranger in"; fi
exit 3
"""


def children(pid):
    """The processes whose parent is pid."""
    found = []
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                # "pid (comm) state ppid ..."; comm may hold blanks.
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                    found.append(int(entry))
        except OSError:
            pass
    return found


def running(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


class XSessionTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def test_sessions_started_at_once_keep_to_their_own_displays(self):
        screens = ["800x600", "1024x768", "1280x1024", "640x480"]
        started = [subprocess.Popen(["bash", SCRIPT, "--screen", screen, "--", "sh", "-c", REPORT],
                                    stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
                   for screen in screens]
        displays = set()
        for screen, process in zip(screens, started):
            out, err = process.communicate(timeout=60)
            self.assertEqual(process.returncode, 3, err)
            lines = out.splitlines()
            self.assertEqual(lines[1:], ["size " + screen.replace("x", " ")], out + err)
            displays.add(lines[0])
        self.assertEqual(len(displays), 4, displays)

    def test_a_signal_ends_the_command_before_its_display(self):
        told = os.path.join(self.folder, "told")
        # On SIGTERM the command can still reach its display.
        command = (f'trap \'xdotool getdisplaygeometry >"{told}.end"; kill $!; exit 0\' TERM; '
                   f'touch "{told}"; sleep 100 & wait')
        process = subprocess.Popen(["bash", SCRIPT, "--window-manager", "--", "sh", "-c", command])
        deadline = time.monotonic() + 30
        while not os.path.exists(told):
            self.assertIsNone(process.poll(), "the session ended before its command started")
            self.assertLess(time.monotonic(), deadline, "the command did not start")
            time.sleep(0.1)
        session = children(process.pid)
        self.assertEqual(len(session), 3, "Xvfb, Openbox and the command")
        # Nothing is left behind should the stop hang.
        self.addCleanup(lambda: [os.kill(pid, signal.SIGKILL) for pid in [process.pid, *session] if running(pid)])
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(timeout=30), 143)
        with open(told + ".end") as file:
            self.assertEqual(file.read(), "1024 768\n")
        self.assertEqual([pid for pid in session if running(pid)], [], "left running")


if __name__ == "__main__":
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"SKIP: {', '.join(missing)} not installed (scripts/install-deps.sh test installs them)")
        sys.exit(77)
    unittest.main()

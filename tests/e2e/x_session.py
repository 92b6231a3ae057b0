# SPDX-License-Identifier: MIT
"""A private X session for end-to-end tests, and the means to drive it as a
person would: Xvfb on a free display, Openbox on it so that windows get
frames and close the way a user closes them, programs started into it,
xdotool for the keyboard and the mouse, and screenshots read as pixels.

Used by the Linux tests of the Qt program (main_window_e2e.py and the
other *_e2e.py beside it) and by the Windows program's tests under Wine
(tests/windows/); scripts/lib/x-session.sh starts the same session for the
shell scripts. Python's standard library only; the X tools are listed in
TOOLS.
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

TOOLS = ["Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl", "import"]

# The exit code by which CTest counts a test as skipped (SKIP_RETURN_CODE).
SKIP = 77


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


def missing_tools(tools):
    return [tool for tool in tools if shutil.which(tool) is None]


def skip_unless_installed(tools):
    """Ends the test with CTest's skip code, naming the missing tools: a
    machine without them says nothing about the program."""
    missing = missing_tools(tools)
    if missing:
        print(f"SKIP: {', '.join(missing)} not installed (scripts/install-deps.sh test installs them)")
        sys.exit(SKIP)


def die_with_parent():
    # Runs in each child before exec: should the test be killed outright
    # (a CTest time-out), the kernel ends Xvfb, Openbox and the program too.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def end_on_signals():
    # A CTest time-out or Ctrl+C still runs the finally blocks that tear the
    # X server down.
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, lambda number, frame: sys.exit(128 + number))


class Session:
    """Xvfb, window manager and programs, ended in reverse order on close()."""

    def __init__(self, dpi=96, extra_env=None, screen=(1024, 768)):
        self.dpi = dpi
        self.screen = screen
        self.extra_env = extra_env or {}
        self.processes = []
        self.workdir = tempfile.mkdtemp(prefix="dizi-e2e-")
        os.chmod(self.workdir, 0o700)
        self.env = None
        self.app = None
        self.app_name = None
        # What the test is doing, for its failure message.
        self.step = "starting Xvfb and Openbox"

    def spawn(self, argv, name=None, **kwargs):
        name = name or os.path.basename(argv[0])
        with open(os.path.join(self.workdir, name + ".log"), "wb") as log:
            try:
                process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                           preexec_fn=die_with_parent, **kwargs)
            except OSError as error:
                raise Failure(f"{argv[0]} did not start: {error}")
        self.processes.append(process)
        return process

    @staticmethod
    def xauth(authority, *command):
        subprocess.run(["xauth", "-q", "-f", authority, *command], check=True, stdin=subprocess.DEVNULL)

    def log_of(self, name):
        try:
            with open(os.path.join(self.workdir, name + ".log"), errors="replace") as log:
                return log.read().strip()
        except OSError:
            return ""

    def start_x(self, cookie=False):
        """Xvfb on a free display. With cookie, only clients that hold a
        random cookie may connect: it is in the session's folder, named by
        XAUTHORITY in self.env (as scripts/lib/x-session.sh --cookie)."""
        auth = []
        if cookie:
            # The server takes the cookies of its -auth file whatever
            # display they name; the clients' entry, which must name the
            # display, is added once the server has chosen one.
            self.cookie = os.urandom(16).hex()
            authority = os.path.join(self.workdir, "Xauthority")
            open(authority, "w").close()
            self.xauth(authority, "add", ":0", ".", self.cookie)
            auth = ["-auth", authority]
        read_end, write_end = os.pipe()
        self.spawn(["Xvfb", *auth, "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.screen,
                    "-dpi", str(self.dpi), "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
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
        if auth:
            env["XAUTHORITY"] = auth[1]
            self.xauth(auth[1], "remove", ":0")
            self.xauth(auth[1], "add", env["DISPLAY"], ".", self.cookie)
        env.update(self.extra_env)
        self.env = env

    def start_window_manager(self):
        # Openbox runs its start-up command once it manages the screen: a
        # window mapped while it is still starting may never be shown.
        ready = os.path.join(self.workdir, "wm-ready")
        openbox = self.spawn(["openbox", "--sm-disable", "--startup", f"touch '{ready}'"], env=self.env)
        wait_for("Openbox to manage the screen", lambda: os.path.exists(ready) or openbox.poll() is not None)
        check(openbox.poll() is None, "Openbox ended: " + self.log_of("openbox"))

    def start_program(self, argv, name, env=None):
        """The program under test; name labels its log and its messages. env,
        if given, replaces the session's environment (a Wayland client sees
        another display than the test's tools)."""
        self.app_name = name
        self.app = self.spawn(argv, name=name, env=self.env if env is None else env)
        return self.app

    def run(self, argv, check_rc=True, binary=False, timeout=10):
        try:
            result = subprocess.run(argv, env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{' '.join(argv)} hung for {timeout} s")
        if check_rc and result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
        return result.stdout if binary else result.stdout.decode(errors="replace")

    def program_alive(self):
        check(self.app.poll() is None,
              f"the program ended early with exit code {self.app.returncode}: {self.log_of(self.app_name)}")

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


def run_session_test(argv, usage, body, passed, new_session=lambda paths: Session(),
                     skip=lambda: skip_unless_installed(TOOLS)):
    """The main of a test that drives programs in one X session with Openbox:
    checks that argv holds the paths that usage names, skips where the
    machine cannot run it (skip), starts the session (new_session(paths)),
    runs body(session, *paths) and says how it went: FAIL with the step it
    was at (session.step) and the program's output, or PASS and passed.
    Returns the exit code."""
    if len(argv) != len(usage) + 1:
        print(f"usage: {argv[0]} {' '.join(usage)}", file=sys.stderr)
        return 2
    skip()
    paths = [os.path.abspath(path) for path in argv[1:]]
    end_on_signals()
    session = new_session(paths)
    try:
        session.start_x()
        session.start_window_manager()
        session.step = "starting the program"
        body(session, *paths)
    except Failure as failure:
        print(f"FAIL while {session.step}: {failure}", file=sys.stderr)
        program_log = session.log_of(session.app_name) if session.app_name else ""
        if program_log:
            print(f"program output:\n{program_log}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print(f"PASS: {passed}")
    return 0


# --- the X side: windows, keys and pixels ---------------------------------

def windows_named(session, pattern):
    output = session.run(["xdotool", "search", "--onlyvisible", "--name", pattern], check_rc=False)
    return [int(line) for line in output.split()]


def window_name(session, window):
    return session.run(["xdotool", "getwindowname", str(window)]).rstrip("\n")


def window_size(session, window):
    info = session.run(["xwininfo", "-id", str(window)])
    return tuple(int(re.search(rf"^\s*{key}:\s*(\d+)", info, re.M).group(1)) for key in ("Width", "Height"))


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


def move_pointer(session, window, x, y):
    """Moves the pointer to (x, y) in the window's own coordinates."""
    session.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y)])


class Screenshot:
    """The contents of one X window as RGB pixels."""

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

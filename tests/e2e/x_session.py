# SPDX-License-Identifier: MIT
"""The end-to-end tests' private X session, and the means to drive it as a
person would: the session of scripts/lib/x-session.sh (Xvfb on a display of
its own with a cookie, Openbox on it so that windows get frames and close
the way a user closes them), programs started into it, xdotool for the
keyboard and the mouse, and screenshots read as pixels.

Used by the Linux tests of the Qt program (main_window_e2e.py and the
other *_e2e.py beside it), by the Windows program's tests under Wine
(tests/windows/) and by the web page's WebKit tests (tests/web/). Python's
standard library only; the X tools are listed in TOOLS.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOOLS = ["Xvfb", "xauth", "mcookie", "openbox", "xdotool", "xwininfo", "xprop", "wmctrl", "import"]
X_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "lib", "x-session.sh")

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
    # (a CTest time-out), the kernel ends the X session's script, which
    # ends its servers, and the program too.
    libc = ctypes.CDLL(None, use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def end_on_signals():
    # A CTest time-out or Ctrl+C still runs the finally blocks that tear the
    # X server down.
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, lambda number, frame: sys.exit(128 + number))


class Session:
    """The X session and the programs started into it, ended in reverse order
    on close(). dpi, if given, is the server's resolution and Qt's."""

    def __init__(self, dpi=None, extra_env=None, screen=(1024, 768)):
        self.dpi = dpi
        self.screen = screen
        self.extra_env = extra_env or {}
        self.processes = []
        self.workdir = tempfile.mkdtemp(prefix="dizi-e2e-")
        os.chmod(self.workdir, 0o700)
        self.env = None
        self.x_session = None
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

    def log_of(self, name):
        try:
            with open(os.path.join(self.workdir, name + ".log"), errors="replace") as log:
                return log.read().strip()
        except OSError:
            return ""

    def start_x(self, window_manager=True, session_bus=False):
        """The X session of scripts/lib/x-session.sh: Xvfb on a display of its
        own that only holders of its cookie may use (XAUTHORITY in self.env),
        Openbox ready on it (window_manager), and a private D-Bus session bus
        (session_bus, DBUS_SESSION_BUS_ADDRESS in self.env)."""
        options = ["--screen", "%dx%d" % self.screen]
        if self.dpi:
            options += ["--dpi", str(self.dpi)]
        if window_manager:
            options.append("--window-manager")
        if session_bus:
            options.append("--session-bus")
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("LC_", "QT_", "XDG_"))
               and key not in ("LANGUAGE", "DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS")}
        env.update({
            "LANG": "de_DE.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            # A private home for Qt's files; no user settings.
            "XDG_RUNTIME_DIR": self.workdir,
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "config"),
            "XDG_CACHE_HOME": os.path.join(self.workdir, "cache"),
            "XDG_DATA_HOME": os.path.join(self.workdir, "data"),
            **self.extra_env,
        })
        # The session's command writes down its variables and waits; the
        # script ends it, and then the session, when close() ends the script.
        told = os.path.join(self.workdir, "x-session.env")
        tell = ('printf "%s\\n" "$DISPLAY" "$XAUTHORITY" "${DBUS_SESSION_BUS_ADDRESS-}" >"$0.part" '
                '&& mv "$0.part" "$0" && exec sleep infinity')
        self.x_session = self.spawn(["bash", X_SESSION, *options, "--", "sh", "-c", tell, told], name="x-session",
                                    env=env)
        wait_for("the X session", lambda: os.path.exists(told) or self.x_session.poll() is not None, timeout=60)
        check(self.x_session.poll() is None, "the X session did not start: " + self.log_of("x-session"))
        with open(told) as file:
            display, authority, bus = file.read().split("\n")[:3]
        env.update(DISPLAY=display, XAUTHORITY=authority)
        if bus:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.env = env

    def end_x_session(self):
        """Ends the X session under the programs, as the end of a log-in
        session does: the window manager, then the X server."""
        self.x_session.terminate()
        self.x_session.wait(timeout=20)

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
                    # The session's script gives each of its servers 5 s.
                    process.wait(timeout=20 if process is self.x_session else 3)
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

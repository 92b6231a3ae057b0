#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The NSIS installer under Wine, for one user and for all users:

    installer_wine.py PATH/TO/setup.exe PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

  * the installer and its uninstaller run with the rights they are started
    with (their manifests ask for no more), so a per-user install never
    brings up the elevation prompt;
  * a silent install (/S) adds exactly the program, the uninstaller and the
    Start-menu shortcut, in the mode's places, and an uninstall entry whose
    strings point at them and whose estimated size is the folder's;
  * the program starts from where it was installed, shows its window and
    ends with exit code 0 when the window is closed;
  * while it runs, a silent install over it and a silent uninstall end with
    a non-zero exit code and change nothing; an uninstall started from the
    entry's UninstallString asks to close it, and goes on once it is closed
    and the user says "Wiederholen";
  * the uninstall, run from the entry's strings as Windows runs them,
    removes every file and folder the install added (its own copy in the
    Temp folder included), the uninstall entry and the installer's own key.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_session import INSPECTOR, PROGRAM, run_program_test, windows_path  # noqa: E402
from window_expectations import close_through_window_manager, find_main_window  # noqa: E402
from x_session import Failure, activate, check, press, wait_for, windows_named  # noqa: E402

UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Dizidozivuzude"
SETTINGS_KEY = r"Software\Dizidozivuzude"

# Install mode, registry hive, and where the program and the shortcut go,
# as Windows paths with the environment variables Wine expands.
MODES = [
    ("/CurrentUser", "HKCU", r"%LOCALAPPDATA%\Programs\Dizidozivuzude",
     r"%APPDATA%\Microsoft\Windows\Start Menu\Programs"),
    ("/AllUsers", "HKLM", r"%ProgramW6432%\Dizidozivuzude",
     r"%ProgramData%\Microsoft\Windows\Start Menu\Programs"),
]


def files_of(drive_c):
    """Every file and folder under drive_c, with each file's modification time."""
    found = {}
    for root, dirs, files in os.walk(drive_c):
        for name in dirs:
            found[os.path.relpath(os.path.join(root, name), drive_c)] = None
        for name in files:
            path = os.path.join(root, name)
            found[os.path.relpath(path, drive_c)] = os.lstat(path).st_mtime_ns
    return found


def execution_level(path):
    """The rights an .exe's manifest asks for: asInvoker, highestAvailable or requireAdministrator."""
    with open(path, "rb") as exe:
        found = re.search(rb'requestedExecutionLevel\s+level="(\w+)"', exe.read())
    check(found, f"{path} has no manifest that names its execution level")
    return found.group(1).decode()


class Prefix:
    def __init__(self, session):
        self.session = session
        self.drive_c = os.path.realpath(os.path.join(os.environ["WINEPREFIX"], "drive_c"))

    def expand(self, text):
        code, output = self.session.wine("cmd", "/c", "echo", text)
        check(code == 0, f"cmd could not expand {text}")
        return output.strip().strip('"')  # cmd echoes the quotes Wine put round a blank

    def unix_path(self, windows):
        # winepath, like any Wine program, now and then fails to start on a
        # loaded machine ("ShellExecuteEx fehlgeschlagen"); what it prints
        # when it does start is a path, so one more try tells the two apart.
        for _ in range(3):
            code, output = self.session.run_to_end(["winepath", "-u", windows])
            path = output.strip()
            if code == 0 and path.startswith("/") and "\n" not in path:
                # Through dosdevices/c: to drive_c itself.
                return os.path.realpath(path)
        raise Failure(f"winepath could not map {windows}: {path!r}")

    def relative(self, windows):
        return os.path.relpath(self.unix_path(windows), self.drive_c)

    def values(self, hive, key):
        """The key's values as a dict, or None where the key does not exist."""
        code, output = self.session.wine("reg", "query", f"{hive}\\{key}")
        if code != 0:
            return None
        values = {}
        for line in output.splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) == 3 and fields[1].startswith("REG_"):
                values[fields[0]] = fields[2]
        return values


def command_line(text):
    """A command line as CreateProcess reads it: the program (quoted where it
    has blanks), then its arguments, which Wine joins again with blanks."""
    if text.startswith('"'):
        program, _, rest = text[1:].partition('"')
    else:
        program, _, rest = text.partition(" ")
    return [program, *rest.split()]


def wait_until_unchanged(prefix, before, what, timeout=30):
    # The uninstaller's own file and folder go a moment after it has ended.
    try:
        wait_for(what, lambda: files_of(prefix.drive_c) == before, timeout=timeout, interval=0.5)
    except Failure as failure:
        after = files_of(prefix.drive_c)
        raise Failure(f"{failure}: left {sorted(after.keys() - before.keys())}, "
                      f"removed {sorted(before.keys() - after.keys())}, "
                      f"changed {sorted(p for p in after.keys() & before.keys() if after[p] != before[p])}")


def uninstall(session, prefix, hive, entry, before):
    # As "Apps & features" does: the quiet uninstall string, run as it stands.
    code, _ = session.wine(*command_line(entry["QuietUninstallString"]), timeout=60)
    check(code == 0, f"the uninstaller ended with exit code {code}")
    check(prefix.values(hive, UNINSTALL_KEY) is None, f"the uninstall left {hive}\\{UNINSTALL_KEY}")
    check(prefix.values(hive, SETTINGS_KEY) is None, f"the uninstall left {hive}\\{SETTINGS_KEY}")
    if before is not None:
        wait_until_unchanged(prefix, before, "the uninstall to remove everything the install added")
    else:
        leftover = prefix.unix_path(command_line(entry["QuietUninstallString"])[0])
        wait_for("the uninstaller to remove itself", lambda: not os.path.exists(leftover), timeout=30, interval=0.5)


def check_running_program_silently(session, prefix, setup, mode, hive, entry):
    """With the program running, neither a silent install over it nor a
    silent uninstall may change anything, and both must say so."""
    before = files_of(prefix.drive_c)
    code, _ = session.wine(setup, "/S", mode, timeout=120)
    check(code != 0, f"{mode}: a silent install over the running program ended with exit code 0")
    code, _ = session.wine(*command_line(entry["QuietUninstallString"]), timeout=60)
    check(code != 0, f"{mode}: a silent uninstall of the running program ended with exit code 0")
    check(prefix.values(hive, UNINSTALL_KEY) == entry,
          f"{mode}: the uninstall entry changed while the program ran")
    after = files_of(prefix.drive_c)
    check(after == before, f"{mode}: with the program running, the files changed: "
                           f"{sorted(after.keys() ^ before.keys()) or 'modification times'}")


def dialog_with_text(session, part):
    for window in session.top_windows():
        if window["visible"] and window["class"] == "#32770":
            texts = [child["text"] for child in window.get("children", [])]
            if any(part in text for text in texts):
                return window
    return None


def visible_button(window, label):
    return any(child["class"].lower() == "button" and child["visible"] and child["enabled"]
               and child["text"].replace("&", "") == label for child in window.get("children", []))


def page_with_button(session, label):
    for window in session.visible_windows():
        if visible_button(window, label):
            return window
    return None


def press_in(session, window, *keys):
    xs = windows_named(session, "^" + re.escape(window["text"]) + "$")
    check(xs, f"no X window for {window['text']!r}")
    activate(session, xs[-1])
    press(session, *keys)


def uninstall_interactively_while_running(session, prefix, mode, hive, entry, before):
    """The uninstaller, started from the entry while the program runs, asks to
    close it; once closed, "Wiederholen" goes on to the usual pages."""
    program = session.app
    uninstaller = session.spawn(["wine", *command_line(entry["UninstallString"])], name="uninstall", env=session.env)
    box = wait_for("the uninstaller to ask for the program to be closed",
                   lambda: dialog_with_text(session, "läuft noch"), timeout=30)
    check(any(visible_button(box, label) for label in ("Wiederholen",)),
          f"the question offers no \"Wiederholen\": {[c['text'] for c in box['children']]}")
    check(prefix.values(hive, UNINSTALL_KEY) == entry, f"{mode}: the entry changed before the user answered")
    session.app = program
    close_through_window_manager(session, find_main_window(session, timeout=10), timeout=15)
    press_in(session, box, "Return")  # "Wiederholen", the default button

    page = wait_for('the confirmation page with "Deinstallieren"',
                    lambda: page_with_button(session, "Deinstallieren"), timeout=30)
    press_in(session, page, "Return")
    try:
        page = wait_for('the last page with "Beenden"', lambda: page_with_button(session, "Beenden"), timeout=30)
    except Failure as failure:
        buttons = [(w["text"], [c["text"] for c in w["children"] if c["class"].lower() == "button"])
                   for w in session.visible_windows()]
        raise Failure(f"{failure}; the windows' buttons: {buttons}, uninstaller ended: {uninstaller.poll()}")
    press_in(session, page, "Return")
    try:
        code = uninstaller.wait(timeout=30)
    except Exception:
        raise Failure("the interactive uninstaller did not end after \"Beenden\"")
    check(code == 0, f"{mode}: the interactive uninstaller ended with exit code {code}")
    check(prefix.values(hive, UNINSTALL_KEY) is None, f"{mode}: the uninstall left {hive}\\{UNINSTALL_KEY}")
    wait_until_unchanged(prefix, before, f"{mode}: the uninstall to remove everything the install added")


def remove_leftovers(session, prefix):
    """Uninstalls whatever install there is, in either mode: at the start,
    what an earlier run that failed half-way left."""
    for hive in ("HKCU", "HKLM"):
        leftover = prefix.values(hive, UNINSTALL_KEY)
        if leftover:
            uninstall(session, prefix, hive, leftover, None)


def check_mode(session, prefix, setup, exe, mode, hive, install_dir, menu_dir, interactive):
    before = files_of(prefix.drive_c)
    code, _ = session.wine(setup, "/S", mode, timeout=120)
    check(code == 0, f"the silent install {mode} ended with exit code {code}")

    install_dir = prefix.expand(install_dir)
    shortcut = prefix.expand(menu_dir) + r"\Dizidozivuzude.lnk"
    program = install_dir + r"\dizidozivuzude.exe"
    uninstaller = install_dir + r"\uninstall.exe"
    added = files_of(prefix.drive_c).keys() - before.keys()
    wanted = {prefix.relative(path) for path in (program, uninstaller, shortcut)}
    check(wanted <= added, f"{mode}: the install lacks {sorted(wanted - added)}")
    # Only those files and the folders that hold them.
    stray = [path for path in added - wanted if not any(other.startswith(path + os.sep) for other in wanted)]
    check(not stray, f"{mode}: the install added more than expected: {sorted(stray)}")
    with open(prefix.unix_path(program), "rb") as installed, open(exe, "rb") as built:
        check(installed.read() == built.read(), f"{mode}: the installed program differs from the built one")
    level = execution_level(prefix.unix_path(uninstaller))
    check(level == "asInvoker", f"{mode}: the uninstaller asks for {level}, expected asInvoker")

    entry = prefix.values(hive, UNINSTALL_KEY)
    check(entry is not None, f"{mode}: no uninstall entry {hive}\\{UNINSTALL_KEY}")
    for name, value in (("DisplayName", "Dizidozivuzude"), ("DisplayVersion", "1.5"),
                        ("DisplayIcon", program + ",0"), ("InstallLocation", install_dir),
                        ("UninstallString", f'"{uninstaller}" {mode} _?={install_dir}'),
                        ("QuietUninstallString", f'"{uninstaller}" {mode} /S _?={install_dir}')):
        check(entry.get(name, "").lower() == value.lower(),
              f"{mode}: the uninstall entry's {name} is {entry.get(name)!r}, expected {value!r}")
    folder = prefix.unix_path(install_dir)
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
    estimated = int(entry.get("EstimatedSize", "0"), 0)
    check(abs(estimated * 1024 - size) < 1024,
          f"{mode}: the entry's EstimatedSize is {estimated} KiB, the folder holds {size / 1024:.1f} KiB")

    session.start_program([program], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    if interactive:
        uninstall_interactively_while_running(session, prefix, mode, hive, entry, before)
        return
    check_running_program_silently(session, prefix, setup, mode, hive, entry)
    close_through_window_manager(session, window, timeout=15)
    uninstall(session, prefix, hive, entry, before)


def run(session, setup, exe):
    prefix = Prefix(session)
    session.step = "reading the installer's manifest"
    level = execution_level(setup)
    check(level == "asInvoker", f"the installer asks for {level}, expected asInvoker")
    remove_leftovers(session, prefix)
    for mode, interactive in zip(MODES, (False, True)):
        session.step = f"installing, starting and uninstalling {mode[0]}"
        check_mode(session, prefix, windows_path(setup), exe, *mode, interactive)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, ["PATH/TO/setup.exe", PROGRAM, INSPECTOR], run,
                              "install for one user and for all without asking for more rights, start, "
                              "no change while the program runs, uninstall without leftovers"))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The NSIS installer under Wine, for one user and for all users:

    installer_wine.py PATH/TO/setup.exe PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

  * a silent install (/S) adds exactly the program, the uninstaller and the
    Start-menu shortcut, in the mode's places, and an uninstall entry whose
    strings point at them;
  * the program starts from where it was installed, shows its window and
    ends with exit code 0 when the window is closed;
  * the silent uninstall, run from the entry's QuietUninstallString as
    Windows runs it, removes every file and folder the install added, the
    uninstall entry and the installer's own key.

The uninstaller, as every NSIS uninstaller, runs from a copy of itself in
the user's Temp folder (so that it can delete the original); Windows removes
that copy when it restarts, so the file comparison leaves it out.
"""

import os
import shlex
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_session import WineSession, skip_if_unable, windows_path  # noqa: E402
from window_expectations import close_through_window_manager, find_main_window  # noqa: E402
from x_session import Failure, check, end_on_signals, wait_for  # noqa: E402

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


def is_uninstaller_copy(path):
    # The NSIS uninstaller's running copy: ...\Temp\~nsuA.tmp\Un.exe and its folder.
    parts = path.split(os.sep)
    return any(part == "Temp" and i + 1 < len(parts) and parts[i + 1].startswith("~nsu")
               for i, part in enumerate(parts))


def files_of(drive_c):
    found = set()
    for root, dirs, files in os.walk(drive_c):
        for name in dirs + files:
            path = os.path.relpath(os.path.join(root, name), drive_c)
            if not is_uninstaller_copy(path):
                found.add(path)
    return found


class Prefix:
    def __init__(self, session):
        self.session = session
        self.drive_c = os.path.realpath(os.path.join(os.environ["WINEPREFIX"], "drive_c"))

    def expand(self, text):
        code, output = self.session.wine("cmd", "/c", "echo", text)
        check(code == 0, f"cmd could not expand {text}")
        return output.strip().strip('"')  # cmd echoes the quotes Wine put round a blank

    def unix_path(self, windows):
        _, output = self.session.run_to_end(["winepath", "-u", windows])
        path = output.strip()
        check(path, f"winepath could not map {windows}")
        # Through dosdevices/c: to drive_c itself.
        return os.path.realpath(path)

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


def uninstall(session, prefix, hive, entry):
    # As "Apps & features" does: the quiet uninstall string, run as it stands.
    code, _ = session.wine(*shlex.split(entry["QuietUninstallString"].replace("\\", "\\\\")), timeout=60)
    check(code == 0, f"the uninstaller ended with exit code {code}")
    # The uninstaller hands over to its copy in Temp and returns at once;
    # the copy removes the uninstall entry last.
    wait_for(f"the uninstall to remove {hive}\\{UNINSTALL_KEY}",
             lambda: prefix.values(hive, UNINSTALL_KEY) is None, timeout=30, interval=0.5)


def check_mode(session, prefix, setup, exe, mode, hive, install_dir, menu_dir):
    leftover = prefix.values(hive, UNINSTALL_KEY)
    if leftover:  # from an earlier run that failed half-way
        uninstall(session, prefix, hive, leftover)
    before = files_of(prefix.drive_c)
    code, _ = session.wine(setup, "/S", mode, timeout=120)
    check(code == 0, f"the silent install {mode} ended with exit code {code}")

    install_dir = prefix.expand(install_dir)
    shortcut = prefix.expand(menu_dir) + r"\Dizidozivuzude.lnk"
    program = install_dir + r"\dizidozivuzude.exe"
    uninstaller = install_dir + r"\uninstall.exe"
    added = files_of(prefix.drive_c) - before
    wanted = {prefix.relative(path) for path in (program, uninstaller, shortcut)}
    check(wanted <= added, f"{mode}: the install lacks {sorted(wanted - added)}")
    # Only those files and the folders that hold them.
    stray = [path for path in added - wanted if not any(other.startswith(path + os.sep) for other in wanted)]
    check(not stray, f"{mode}: the install added more than expected: {sorted(stray)}")
    with open(prefix.unix_path(program), "rb") as installed, open(exe, "rb") as built:
        check(installed.read() == built.read(), f"{mode}: the installed program differs from the built one")

    entry = prefix.values(hive, UNINSTALL_KEY)
    check(entry is not None, f"{mode}: no uninstall entry {hive}\\{UNINSTALL_KEY}")
    for name, value in (("DisplayName", "Dizidozivuzude"), ("DisplayVersion", "1.5"),
                        ("DisplayIcon", program + ",0"), ("InstallLocation", install_dir),
                        ("QuietUninstallString", f'"{uninstaller}" {mode} /S')):
        check(entry.get(name, "").lower() == value.lower(),
              f"{mode}: the uninstall entry's {name} is {entry.get(name)!r}, expected {value!r}")

    session.start_program([program], "dizidozivuzude.exe")
    close_through_window_manager(session, find_main_window(session, timeout=60), timeout=15)

    uninstall(session, prefix, hive, entry)
    after = files_of(prefix.drive_c)
    check(after == before, f"{mode}: the uninstall left {sorted(after - before)} and removed {sorted(before - after)}")
    check(prefix.values(hive, SETTINGS_KEY) is None, f"{mode}: the uninstall left {hive}\\{SETTINGS_KEY}")


def main(argv):
    if len(argv) != 4:
        print(f"usage: {argv[0]} PATH/TO/setup.exe PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe",
              file=sys.stderr)
        return 2
    skip_if_unable("installer_wine")
    setup, exe, inspector = (os.path.abspath(path) for path in argv[1:])
    end_on_signals()
    session = WineSession(inspector)
    try:
        session.start_x()
        session.start_window_manager()
        prefix = Prefix(session)
        for mode in MODES:
            check_mode(session, prefix, windows_path(setup), exe, *mode)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        session.close()
    print("PASS: silent install for one user and for all, start, silent uninstall without leftovers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

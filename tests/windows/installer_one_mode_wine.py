#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""One install at a time, under Wine: an install for the current user and
one for every user never exist side by side.

    installer_one_mode_wine.py PATH/TO/setup.exe PATH/TO/window_inspector.exe

  * silently, an install in one mode while the program is installed in the
    other ends with exit code 3 and changes nothing, both ways round;
  * interactively, the installer asks whether to remove the other install,
    at the start where the command line names the mode, else on leaving the
    first page: "Nein" ends it with exit code 3 or goes back to the first
    page, and changes nothing; "Ja" runs that install's uninstaller through
    its pages and then installs, so that only the new install's files and
    entry remain.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from installer_wine import (UNINSTALL_KEY, Prefix, command_line, dialog_with_text, files_of,  # noqa: E402
                            page_with_button, press_in, remove_leftovers, wait_until_unchanged)
from wine_session import INSPECTOR, run_program_test, windows_path  # noqa: E402
from window_expectations import CAPTION_PREFIX  # noqa: E402
from x_session import check, wait_for, windows_named  # noqa: E402

QUESTION = "Dizidozivuzude ist bereits für alle Benutzer dieses Computers installiert"
ABORT_QUESTION = "Sind Sie sicher, dass Sie die Installation von Dizidozivuzude abbrechen möchten?"


def state(prefix):
    return files_of(prefix.drive_c), {hive: prefix.values(hive, UNINSTALL_KEY) for hive in ("HKCU", "HKLM")}


def check_unchanged(prefix, before, what):
    files, entries = state(prefix)
    check(entries == before[1], f"{what}: the uninstall entries changed: {entries}")
    check(files == before[0], f"{what}: the files changed: {sorted(files.keys() ^ before[0].keys())}")


def install_silently(session, setup, mode):
    code, _ = session.wine(setup, "/S", mode, timeout=120)
    check(code == 0, f"the silent install {mode} ended with exit code {code}")


def question(session):
    return dialog_with_text(session, QUESTION)


def go_through(session, installer, labels):
    """Presses each page's button, named by labels, with Return."""
    for label in labels:
        page = wait_for(f'the page with "{label}"', lambda: page_with_button(session, label), timeout=30)
        press_in(session, page, "Return")
    check(installer.wait(timeout=30) == 0, f"the installer ended with exit code {installer.returncode}")


def run(session, setup):
    prefix = Prefix(session)
    setup = windows_path(setup)
    session.step = "removing what an earlier run left"
    remove_leftovers(session, prefix)
    nothing = state(prefix)

    for installed, other in (("/CurrentUser", "/AllUsers"), ("/AllUsers", "/CurrentUser")):
        session.step = f"installing silently {other} over an install {installed}"
        install_silently(session, setup, installed)
        before = state(prefix)
        code, _ = session.wine(setup, "/S", other, timeout=120)
        check(code == 3, f"the silent install {other} over an install {installed} ended with exit code {code}")
        check_unchanged(prefix, before, f"{other} over {installed}")
        remove_leftovers(session, prefix)

    session.step = "installing for all users, then for one, saying Nein"
    install_silently(session, setup, "/AllUsers")
    machine_folder = prefix.values("HKLM", UNINSTALL_KEY)["InstallLocation"]
    before = state(prefix)
    # Asked at the start where the command line names the mode, else on
    # leaving the first page with "Installation nur für mich" chosen.
    for argv, keys in ((["/CurrentUser"], ()), ([], ("Tab", "Tab", "Down", "Return"))):
        installer = session.spawn(["wine", setup, *argv], name="setup-no", env=session.env)
        if keys:
            press_in(session, wait_for("the first page", lambda: page_with_button(session, "Weiter >"), timeout=30),
                     *keys)
        box = wait_for("the question whether to remove the install for all users", lambda: question(session),
                       timeout=30)
        text = next(child["text"] for child in box["children"] if QUESTION in child["text"])
        check(machine_folder in text, f"the question does not name {machine_folder}: {text!r}")
        press_in(session, box, "Tab", "Return")  # "Nein"
        if keys:
            wait_for("the first page again after Nein",
                     lambda: not question(session) and page_with_button(session, "Weiter >"), timeout=30)
            check(installer.poll() is None, "the installer ended after Nein on its first page")
            press_in(session, page_with_button(session, "Weiter >"), "Escape")
            leave = wait_for("the question before leaving", lambda: dialog_with_text(session, ABORT_QUESTION),
                             timeout=15)
            press_in(session, leave, "Return")  # "Ja"
        code = installer.wait(timeout=30)
        check(code == (1 if keys else 3), f"the installer {argv} ended with exit code {code} after Nein")
        check_unchanged(prefix, before, f"after Nein {argv}")

    session.step = "installing for one user, saying Ja"
    installer = session.spawn(["wine", setup, "/CurrentUser"], name="setup-yes", env=session.env)
    press_in(session, wait_for("the question again", lambda: question(session), timeout=30), "Return")  # "Ja"
    # The uninstaller's pages, then the installer's.
    go_through(session, installer, ["Deinstallieren", "Beenden", "Installieren", "Fertigstellen"])
    # "Fertigstellen" starts the program, as its box on the last page says.
    caption = "^" + re.escape(CAPTION_PREFIX)
    program = wait_for("the installed program's window", lambda: windows_named(session, caption), timeout=30)
    session.run(["wmctrl", "-i", "-c", hex(program[0])])
    wait_for("the program to end", lambda: not windows_named(session, caption), timeout=15)

    check(prefix.values("HKLM", UNINSTALL_KEY) is None, "the install for all users still has its entry")
    entry = prefix.values("HKCU", UNINSTALL_KEY)
    check(entry is not None, "no uninstall entry for the current user")
    user_folder = prefix.expand(r"%LOCALAPPDATA%\Programs\Dizidozivuzude")
    check(entry["InstallLocation"].lower() == user_folder.lower(),
          f"the new install is in {entry['InstallLocation']!r}, expected {user_folder!r}")
    code, _ = session.wine(*command_line(entry["QuietUninstallString"]), timeout=60)
    check(code == 0, f"the uninstaller ended with exit code {code}")
    check(prefix.values("HKCU", UNINSTALL_KEY) is None, "the uninstall left the entry")
    # Of both installs nothing is left.
    wait_until_unchanged(prefix, nothing[0], "the last uninstall to leave the files as they were at the start")


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, ["PATH/TO/setup.exe", INSPECTOR], run,
                              "no install in one mode beside one in the other: silently exit code 3 and "
                              "nothing changed, interactively removed first on Ja"))

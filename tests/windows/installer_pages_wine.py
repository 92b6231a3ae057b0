#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
r"""The installer's folder and pages under Wine, in German and in English:

    installer_pages_wine.py PATH/TO/setup.exe PATH/TO/window_inspector.exe

  * a silent install with /D=C:\Test\Dizi over one in the default folder
    moves the program into that folder, and its uninstall entry names the
    folder and the space the folder really takes;
  * the pages speak the system's language: German under LANG=de_DE.UTF-8,
    English under en_US.UTF-8, and their foot names the program, not NSIS;
  * the folder page offers the folder /D= named and asks for exactly the
    space the install takes;
  * Escape asks before it leaves: "No" stays on the page, "Yes" ends the
    installer with exit code 1 and nothing changed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from installer_wine import (SETTINGS_KEY, UNINSTALL_KEY, Prefix, dialog_with_text, files_of,  # noqa: E402
                            page_with_button, press_in, remove_leftovers, uninstall, wait_until_unchanged)
from wine_session import INSPECTOR, run_program_test, windows_path  # noqa: E402
from x_session import check, wait_for  # noqa: E402

FOLDER = r"C:\Test\Dizi"

# LANG, the first page's title and button, the folder page's button and
# space label, and the question that Escape asks.
LANGUAGES = [
    ("de_DE.UTF-8", "Benutzer auswählen", "Weiter >", "Installieren", "Benötigter Speicher: ",
     "Sind Sie sicher, dass Sie die Installation von Dizidozivuzude abbrechen möchten?"),
    ("en_US.UTF-8", "Choose Users", "Next >", "Install", "Space required: ",
     "Are you sure you want to quit Dizidozivuzude Setup?"),
]


def texts_of(window):
    return [child["text"] for child in window.get("children", []) if child["visible"]]


def check_silent_install_into_folder(session, prefix, setup):
    """Over an install in the default folder, which it moves. Returns the
    KiB the installed folder takes."""
    code, _ = session.wine(setup, "/S", "/CurrentUser", timeout=120)
    check(code == 0, f"the silent install into the default folder ended with exit code {code}")
    code, _ = session.wine(setup, "/S", "/CurrentUser", "/D=" + FOLDER, timeout=120)
    check(code == 0, f"the silent install into {FOLDER} ended with exit code {code}")
    entry = prefix.values("HKCU", UNINSTALL_KEY)
    check(entry is not None, f"no uninstall entry after the install into {FOLDER}")
    check(entry.get("InstallLocation", "").lower() == FOLDER.lower(),
          f"the entry's InstallLocation is {entry.get('InstallLocation')!r}, expected {FOLDER!r}")
    folder = prefix.unix_path(FOLDER)
    check(sorted(os.listdir(folder)) == ["dizidozivuzude.exe", "uninstall.exe"],
          f"{FOLDER} holds {sorted(os.listdir(folder))}")
    default = prefix.unix_path(prefix.expand(r"%LOCALAPPDATA%\Programs\Dizidozivuzude"))
    check(not os.path.exists(default), f"the install with /D= left the earlier one in {default}")
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder))
    size_kb = (size + 1023) // 1024
    estimated = int(entry.get("EstimatedSize", "0"), 0)
    check(estimated == size_kb, f"the entry's EstimatedSize is {estimated} KiB, the folder takes {size_kb} KiB")
    uninstall(session, prefix, "HKCU", entry, None)
    return size_kb


def check_pages(session, prefix, setup, size_kb, lang, title, next_label, install_label, space_label, question):
    before = files_of(prefix.drive_c)
    installer = session.spawn(["wine", setup, "/D=" + FOLDER], name="setup-" + lang, env=dict(session.env, LANG=lang))
    page = wait_for(f'{lang}: the first page with "{next_label}"',
                    lambda: page_with_button(session, next_label), timeout=30)
    texts = texts_of(page)
    check(title in texts, f"{lang}: the first page is not titled {title!r}: {texts}")
    check("Dizidozivuzude 1.5" in texts and not any("Nullsoft" in text for text in texts),
          f"{lang}: the page's foot does not name the program alone: {texts}")
    press_in(session, page, "Return")

    page = wait_for(f'{lang}: the folder page with "{install_label}"',
                    lambda: page_with_button(session, install_label), timeout=30)
    folders = [child["text"] for child in page["children"] if child["class"].lower() == "edit"]
    check(folders == [FOLDER], f"{lang}: the folder page offers {folders}, expected {FOLDER!r}")
    spaces = [text for text in texts_of(page) if text.startswith(space_label)]
    check(spaces == [f"{space_label}{size_kb}.0 KB"],
          f"{lang}: the folder page says {spaces}, the install takes {size_kb} KiB")

    for answer, keys in (("No", ("Tab", "Return")), ("Yes", ("Return",))):
        press_in(session, page, "Escape")
        box = wait_for(f"{lang}: the question before leaving", lambda: dialog_with_text(session, question), timeout=15)
        press_in(session, box, *keys)
        if answer == "No":
            wait_for(f"{lang}: the question to go after No", lambda: not dialog_with_text(session, question),
                     timeout=15)
            check(installer.poll() is None and page_with_button(session, install_label),
                  f"{lang}: after No the folder page is gone")
    code = installer.wait(timeout=30)
    check(code == 1, f"{lang}: the installer left with exit code {code} after Yes, expected 1")
    for hive in ("HKCU", "HKLM"):
        check(prefix.values(hive, SETTINGS_KEY) is None, f"{lang}: the cancelled install wrote {hive}\\{SETTINGS_KEY}")
    wait_until_unchanged(prefix, before, f"{lang}: the cancelled install to leave the files as they were")


def run(session, setup):
    prefix = Prefix(session)
    session.step = "removing what an earlier run left"
    remove_leftovers(session, prefix)
    # The parent folder is the user's: the uninstall removes only the folder
    # it installed into.
    os.makedirs(os.path.join(prefix.drive_c, "Test"), exist_ok=True)
    before = files_of(prefix.drive_c)
    session.step = f"installing silently into {FOLDER}"
    size_kb = check_silent_install_into_folder(session, prefix, windows_path(setup))
    wait_until_unchanged(prefix, before, "the uninstall to remove everything the install added")
    for language in LANGUAGES:
        session.step = f"going through the pages under LANG={language[0]}"
        check_pages(session, prefix, windows_path(setup), size_kb, *language)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, ["PATH/TO/setup.exe", INSPECTOR], run,
                              "/D= honoured silently and on the folder page, pages in German and English "
                              "without NSIS's name, the true size, Escape asks"))

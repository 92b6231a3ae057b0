#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The error box of a long message under Wine, read from the keyboard:

    program_long_error_box_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe PATH/TO/clipboard_text.exe

The longest text a field holds, 5,000 characters without a blank ("1x" and
4,998 nines), pasted into the first field through its context menu with a
purchase price of 10 beside it, gives a message of 5,036
characters, which the system's message box cannot show whole. The box that
shows it instead is captioned "Dizidozivuzude", owned by the window, which
takes no input meanwhile, and has one OK button and the message whole in the
system's read-only multi-line edit control. With the focus on OK, as the box
opens:

  * Page Down and End scroll the text, Ctrl+Home and Home bring its start
    back, Ctrl+End shows its end as End does;
  * Ctrl+C puts the whole message on the clipboard;
  * clicked into, the message keeps those keys, and Tab goes on to OK;
  * Return closes the box, and the field keeps its text and the focus.

Every line of the message is drawn whole: none is wider than the edit
control's formatting rectangle, and the last one ends the message. Pasted
digits with ",," after them, 70 and 1,500 at 96 dpi, once made the control
join the quoted text's last piece and the words after it into one line far
wider than itself, whose end it never drew: the message's end read
"...12345" / "ommawert.", the quoted figure as another number.

Scrolling is seen on the screen: the box's pixels change, and come back.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_e2e_wine import Program  # noqa: E402
from wine_session import INSPECTOR, PROGRAM, run_program_test  # noqa: E402
from window_expectations import (ERROR_BOX_CAPTION, INPUT_FIELDS, close_through_window_manager,  # noqa: E402
                                 error_boxes, find_main_window)
from x_session import Screenshot, activate, active_window, check, press, type_text, wait_for  # noqa: E402

CLIPBOARD = "PATH/TO/clipboard_text.exe"
PASTED = "1x" + "9" * 4998
ES_MULTILINE = 0x0004
ES_READONLY = 0x0800
FIRST_FIELD = INPUT_FIELDS[0][0]
# Texts pasted into the first field, each in a fresh window, besides PASTED.
CUT_OFF = [("70 digits", "1234567890" * 7 + ",,"), ("1,500 digits", "1234567890" * 150 + ",,")]


def message_of(pasted):
    return f"'{pasted}' ist kein gültiger Gleitkommawert."


def the_box(session):
    boxes = [w for w in session.visible_windows(text=ERROR_BOX_CAPTION) if w["class"] == "TLongErrorBox"]
    check(len(boxes) == 1, f"the inspector sees {len(boxes)} long error boxes captioned {ERROR_BOX_CAPTION!r}")
    return boxes[0]


def check_box(session, program, message):
    box = the_box(session)
    edits = [c for c in box["children"] if c["class"].lower() == "edit"]
    check(len(edits) == 1, f"the box has {len(edits)} edit controls, expected one")
    edit = edits[0]
    check(edit["style"] & ES_MULTILINE and edit["style"] & ES_READONLY,
          f"the box's edit control is not read-only and multi-line (style {edit['style']:#x})")
    check(edit["text"] == message, f"the box shows {len(edit['text'])} characters, expected the message's "
                                   f"{len(message)}")
    buttons = [c["text"] for c in box["children"] if c["class"].lower() == "button" and c["visible"]]
    check(buttons == ["OK"], f"the box has the buttons {buttons}, expected one OK")
    main = program.main_window()
    check(box["owner"] == main["hwnd"], "the box is not owned by the main window")
    check(not main["enabled"], "the main window takes input while the box is open")
    check(box["focus"] == next(c["hwnd"] for c in box["children"] if c["class"].lower() == "button"),
          "the focus is not on OK as the box opens")


def check_lines_whole(session, message):
    """Each line the box's edit control wraps the message into fits the control."""
    edit = next(c for c in the_box(session)["children"] if c["class"].lower() == "edit")
    code, output = session.wine(session.inspector, "lines", edit["hwnd"], timeout=20)
    check(code == 0, f"window_inspector.exe lines failed with exit code {code}")
    wrapped = json.loads(next(line for line in output.splitlines() if line.startswith("{")))
    check(wrapped["text"] == message, "the edit control's text is not the message")
    width = wrapped["format_width"]
    for start, length, drawn in wrapped["lines"]:
        check(drawn <= width, f"the line {message[start:start + length]!r} is {drawn} px wide, wider than the "
                              f"{width} px the edit control draws")
    start, length, _ = wrapped["lines"][-1]
    check(start + length == len(message),
          f"the last line is {message[start:start + length]!r}, expected it to end the message")


def pixels_after(session, box, *keys):
    if keys:
        press(session, *keys)
        time.sleep(0.3)  # the repaint that follows the scroll
    return Screenshot(session, box).pixels


def pixels_apart(a, b):
    return sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])


def open_box(session, program, exe, clipboard, pasted):
    """Starts the program and pastes `pasted` into the first field; returns the long error box."""
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    activate(session, window)
    wait_for(f"the focus in {FIRST_FIELD}", lambda: program.focused_field() == FIRST_FIELD, timeout=10)

    # The shares held are read once there is a purchase price to go with them.
    press(session, "Tab")
    type_text(session, "10")
    press(session, "shift+Tab")
    wait_for(f"the focus back in {FIRST_FIELD}", lambda: program.focused_field() == FIRST_FIELD, timeout=10)

    session.step = f"pasting {len(pasted):,} characters into the first field"
    code, _ = session.wine(clipboard, "--set", pasted)
    check(code == 0, f"clipboard_text.exe --set failed with exit code {code}")
    # The keyboard reaches the clipboard only through the field's context
    # menu: Shift+F10 opens it; its fifth item, after Undo, a separator, Cut
    # and Copy (every one of them disabled in an empty field), is Paste.
    press(session, "shift+F10")
    wait_for("the field's context menu", lambda: any(w["visible"] and w["class"] == "#32768"
                                                     for w in session.top_windows()), timeout=10)
    started = time.monotonic()
    press(session, "Down", "Down", "Down", "Down", "Return")
    boxes = wait_for("the long error box", lambda: session.program_alive() or error_boxes(session), timeout=20)
    print(f"the box was up {time.monotonic() - started:.2f} s after the paste (including xdotool and X)")
    box = boxes[0]
    check_box(session, program, message_of(pasted))
    if active_window(session) != box:
        activate(session, box)
    return box


def run(session, exe, clipboard):
    program = Program(session)
    box = open_box(session, program, exe, clipboard, PASTED)
    check_lines_whole(session, message_of(PASTED))

    session.step = "scrolling the message from the keyboard"
    start = pixels_after(session, box)
    after_page_down = pixels_after(session, box, "Next")
    check(after_page_down != start, "Page Down did not scroll the message")
    check(pixels_after(session, box, "ctrl+Home") == start, "Ctrl+Home did not bring the start back")
    at_end = pixels_after(session, box, "End")
    check(at_end not in (start, after_page_down), "End did not scroll to the end of the message")
    check(pixels_after(session, box, "Home") == start, "Home did not bring the start back")
    check(pixels_after(session, box, "ctrl+End") == at_end, "Ctrl+End did not show the end as End does")

    session.step = "copying the message with Ctrl+C"
    session.wine(clipboard, "--set", "")
    press(session, "ctrl+c")
    code, copied = session.wine(clipboard)
    check(code == 0 and copied == message_of(PASTED),
          f"Ctrl+C put {len(copied)} characters on the clipboard, expected the message's {len(message_of(PASTED))}")

    session.step = "clicking into the message, then Tab and Return"
    edit = next(c for c in the_box(session)["children"] if c["class"].lower() == "edit")
    left, top, width, height = edit["in_top_client"]
    session.run(["xdotool", "mousemove", "--window", str(box), str(left + width // 2), str(top + height // 2),
                 "click", "1"])
    wait_for("the focus in the message", lambda: the_box(session)["focus"] == edit["hwnd"], timeout=5)
    # The control shows its caret now, which blinks: only a scroll moves
    # thousands of pixels.
    at_start = pixels_after(session, box, "ctrl+Home")
    check(pixels_apart(at_start, pixels_after(session, box, "ctrl+End")) > 1000,
          "Ctrl+End in the message did not scroll it")
    press(session, "Tab")
    ok = next(c for c in the_box(session)["children"] if c["class"].lower() == "button")
    wait_for("Tab to move the focus on to OK", lambda: the_box(session)["focus"] == ok["hwnd"], timeout=5)
    press(session, "Return")
    wait_for("the box to close", lambda: not error_boxes(session), timeout=10)
    wait_for(f"the focus back in {FIRST_FIELD}", lambda: program.focused_field() == FIRST_FIELD, timeout=10)
    check(program.texts()[0] == PASTED, "the first field lost the pasted text")
    session.step = "closing the window"
    close_through_window_manager(session, find_main_window(session), timeout=15)

    for name, pasted in CUT_OFF:
        open_box(session, program, exe, clipboard, pasted)
        session.step = f"the box of {name} pasted: its lines"
        check_lines_whole(session, message_of(pasted))
        press(session, "Return")
        wait_for("the box to close", lambda: not error_boxes(session), timeout=10)
        close_through_window_manager(session, find_main_window(session), timeout=15)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR, CLIPBOARD], run,
                              "the long error box scrolls with Page Down, End and Ctrl+End and copies with Ctrl+C"))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds in the real dizidozivuzude.exe under Wine,
through MSAA, read by accessible_tree.exe from another process:

    program_accessibility_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe PATH/TO/accessible_tree.exe

  * the window's client is named by its caption; in it the header's caption is static text, the status bar is a status bar of two
    static texts (" V 1.5" readable), and nothing is a nameless part (the
    bevels and the header's picture are left out);
  * after the worked example (100 shares bought at 10, today 8, buying 50)
    each result is static text named by its hint whose value is its figure,
    and each new figure was told as a value change of that result;
  * the error box after "1,5," is the system's message box (a dialog to
    MSAA) whose message and OK button can be read; the program's own box
    for a message too long for it is a dialog whose message is static text.
"""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from wine_session import INSPECTOR, PROGRAM, run_program_test, windows_path  # noqa: E402
from window_expectations import (APPLICATION_TITLE, CAPTION_PREFIX, NOT_A_NUMBER_MESSAGE,  # noqa: E402
                                 WORKED_EXAMPLE_READ, dismiss_error_box, error_boxes, find_main_window,
                                 provoke_error_box, type_worked_example)
from x_session import activate, check, press, type_text, wait_for  # noqa: E402

TREE = "PATH/TO/accessible_tree.exe"

ROLE_SYSTEM_WINDOW = 9
ROLE_SYSTEM_CLIENT = 10
ROLE_SYSTEM_STATICTEXT = 41
ROLE_SYSTEM_TEXT = 42
ROLE_SYSTEM_PUSHBUTTON = 43
ROLE_SYSTEM_STATUSBAR = 23


def lines_of(output):
    return [json.loads(line) for line in output.splitlines() if line.startswith("{")]


def tree(session, tool, prefix):
    code, output = session.wine(windows_path(tool), prefix, timeout=30)
    check(code == 0, f"accessible_tree.exe failed with exit code {code}: {output}")
    return lines_of(output)


def shown(nodes):
    return "\n".join(f"{'  ' * n['depth']}[{n['role']}] {n['name']!r} value={n['value']!r}" for n in nodes)


def check_window(nodes):
    # The window object is the system's (Wine's gives neither role nor
    # name); its client is the window's own, named by the caption.
    check(len(nodes) > 1 and nodes[0].get("window") and nodes[1]["role"] == ROLE_SYSTEM_CLIENT
          and nodes[1]["name"].startswith(CAPTION_PREFIX),
          "the window's client is not named by its caption:\n" + shown(nodes))
    client = nodes[1:]
    # Only the status bar's hint panel may be empty: the pointer is off the window.
    nameless = [n for n in client if n["depth"] == 2 and not n["name"] and n["role"] != ROLE_SYSTEM_STATUSBAR]
    check(not nameless, "nameless parts in the window:\n" + shown(nameless))
    check(any(n["role"] == ROLE_SYSTEM_STATICTEXT and n["name"] == "Dizidozivuzude" for n in client),
          "the header's caption is no static text:\n" + shown(nodes))
    bars = [i for i, n in enumerate(nodes) if n["role"] == ROLE_SYSTEM_STATUSBAR]
    check(len(bars) == 1, "expected one status bar:\n" + shown(nodes))
    depth = nodes[bars[0]]["depth"]
    panels = []
    for n in nodes[bars[0] + 1:]:
        if n["depth"] <= depth:
            break
        panels.append(n)
    check(len(panels) == 2 and all(p["role"] == ROLE_SYSTEM_STATICTEXT for p in panels)
          and panels[1]["name"] == "V 1.5",
          "the status bar should hold two static texts, the second 'V 1.5':\n" + shown(panels))


def check_results(nodes):
    wrong = []
    for hint, figure in WORKED_EXAMPLE_READ:
        found = [n for n in nodes if n["name"] == hint and n["role"] == ROLE_SYSTEM_STATICTEXT]
        if len(found) != 1 or found[0]["value"] != figure:
            wrong.append(f"{hint!r}: {[(n['role'], n['value']) for n in found]}, expected static text {figure!r}")
    check(not wrong, "after the worked example: " + "; ".join(wrong) + "\n" + shown(nodes))


ROLE_SYSTEM_DIALOG = 18


def check_long_error_box(session, tool, window):
    """The box of a message too long for the system's message box: the
    program's own, a dialog whose message is static text."""
    # Round to the first field, which Tab enters with its text selected: a
    # word of 72 characters is too long for the plain box.
    press(session, "Tab", "Tab", "Tab", "Tab")
    long_text = "1," + "1" * 70 + ","
    type_text(session, long_text)
    message = f"'{long_text}' ist kein gültiger Gleitkommawert."
    nodes = wait_for("the long error box in the accessibility tree",
                     lambda: [n for n in tree(session, tool, APPLICATION_TITLE) if n["depth"] >= 1
                              and n["role"] == ROLE_SYSTEM_DIALOG], timeout=10)
    check(nodes[0]["name"] == APPLICATION_TITLE, "the long error box is named " + repr(nodes[0]["name"]))
    everything = tree(session, tool, APPLICATION_TITLE)
    check(any(n["role"] == ROLE_SYSTEM_STATICTEXT and n["name"] == message for n in everything),
          f"the long error box does not read {message!r}:\n" + shown(everything))
    check(any(n["role"] in (ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT) and n["name"] == "OK" for n in everything),
          "the long error box has no OK button:\n" + shown(everything))
    print("The long error box:\n" + shown([n for n in everything if n["depth"] >= 1]))
    boxes = [b for b in error_boxes(session)]
    check(len(boxes) == 1, f"expected one error box, found {len(boxes)}")
    dismiss_error_box(session, window, boxes[0])


def check_error_box(session, tool, window):
    box = provoke_error_box(session, window)
    # The system's own message box, which MSAA calls a dialog. Wine's
    # standard objects give its parts the role of a client; Windows gives
    # static text and a push button.
    boxes = [w for w in session.visible_windows(text=APPLICATION_TITLE) if w["class"] == "#32770"]
    check(len(boxes) == 1, f"expected the system's message box, found {len(boxes)}")
    nodes = wait_for("the error box in the accessibility tree",
                     lambda: [n for n in tree(session, tool, APPLICATION_TITLE)
                              if n["depth"] >= 1 and n["name"] != APPLICATION_TITLE], timeout=10)
    check(any(n["role"] in (ROLE_SYSTEM_STATICTEXT, ROLE_SYSTEM_CLIENT) and n["name"] == NOT_A_NUMBER_MESSAGE
              for n in nodes), f"the error box does not read {NOT_A_NUMBER_MESSAGE!r}:\n" + shown(nodes))
    check(any(n["role"] in (ROLE_SYSTEM_PUSHBUTTON, ROLE_SYSTEM_CLIENT) and n["name"] == "OK" for n in nodes),
          "the error box has no OK button:\n" + shown(nodes))
    print("The error box:\n" + shown(nodes))
    dismiss_error_box(session, window, box)


def run(session, exe, tool):
    session.run(["xdotool", "mousemove", "0", "0"])
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)  # the Wine session's first program starts slowly
    activate(session, window)
    session.step = "reading the window's tree"
    check_window(tree(session, tool, CAPTION_PREFIX))

    session.step = "typing the worked example"
    session.spawn(["wine", windows_path(tool), "--events", "15000"], name="events", env=session.env)
    wait_for("the event listener", lambda: '"listening"' in session.log_of("events"), timeout=30)
    type_worked_example(session, window)
    nodes = tree(session, tool, CAPTION_PREFIX)
    check_results(nodes)
    print("After the worked example:\n" + shown(nodes))
    for hint, figure in WORKED_EXAMPLE_READ:
        wait_for(f"a value change telling {hint!r} is {figure!r}",
                 lambda: any(e.get("event") == "value" and e["name"] == hint and e["value"] == figure
                             for e in lines_of(session.log_of("events"))), timeout=5)
    renamed = [e for e in lines_of(session.log_of("events"))
               if e.get("event") == "name" and e["name"] in dict(WORKED_EXAMPLE_READ)]
    check(not renamed, f"results told their figures as new names: {renamed}")

    session.step = "reading the error box"
    time.sleep(0.2)
    check_error_box(session, tool, window)
    session.step = "reading the error box of a long text"
    check_long_error_box(session, tool, window)


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR, TREE], run,
                              "window, results named by their hints with their figures, status bar, error box"))

# SPDX-License-Identifier: MIT
"""What a person sees of the calculator's window, whichever platform draws
it, and the steps of the session both end-to-end tests play through: the
Qt program on Linux (main_window_e2e.py) and the Win32 program under Wine
(tests/windows/program_e2e_wine.py).

The window's layout (client size, places, captions, hints, design colours)
comes from tests/window_layout.json, which the widget tests read as well;
the checks here measure the window on the screen and compare it with that.

Colours are judged on the screen's pixels. Text may be anti-aliased on the
grey window face, so a red glyph shows as blends of (255, 0, 0) with that
grey, whose green and blue stay equal; a blue glyph likewise keeps red and
green equal. Checking that balance, not only "reddish", tells clRed from a
dark red or an orange.
"""

import json
import os
import re
import subprocess
import time
from collections import Counter

from x_session import (Failure, Screenshot, activate, active_window, check, press, type_text, wait_for,
                       window_size, windows_named)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window_layout.json"),
          encoding="utf-8") as layout_file:
    LAYOUT = json.load(layout_file)

CAPTION_PREFIX = LAYOUT["caption starts with"]
APPLICATION_TITLE = "Dizidozivuzude"
# Every error box is captioned with the application's title.
ERROR_BOX_CAPTION = APPLICATION_TITLE
CLIENT_SIZE = tuple(LAYOUT["client size"])

# The message of the error box after "1,5," was typed into the first field:
# the conversion error's text with the field's text quoted, and the full
# stop that the error display appends to a message ending in a letter.
NOT_A_NUMBER_MESSAGE = "'1,5,' ist kein gültiger Gleitkommawert."


def _place(control):
    """(left, top, width, height); a caption that sizes itself has the size it
    has in the designer's font, which a stand-in font may change a little."""
    if "size at design" in control:
        return (*control["left, top"], *control["size at design"])
    return tuple(control["place"])


# The four input fields in tab order: (name, (left, top, width, height), hint).
INPUT_FIELDS = [(field["name"], _place(field), field["hint"]) for field in LAYOUT["input fields in tab order"]]
# The thirteen fields that have a hint, by name: (place, hint).
FIELDS = {name: (place, hint) for name, place, hint in INPUT_FIELDS}
FIELDS.update({field["name"]: (_place(field), field["hint"]) for field in LAYOUT["result fields"]})

# The result fields by what the worked example shows in them: the three
# that start green are the gains and losses, which a loss turns red; the
# blue ones are the values in euro.
_RESULTS = {field["name"]: (_place(field), field["font colour"]) for field in LAYOUT["result fields"]}
GAIN_LOSS_LABELS = {name: place for name, (place, colour) in _RESULTS.items() if colour == "clGreen"}
VALUE_LABELS = {name: place for name, (place, colour) in _RESULTS.items() if colour == "clBlue"}
OTHER_RESULT_LABELS = {name: place for name, (place, colour) in _RESULTS.items()
                       if name not in GAIN_LOSS_LABELS and name not in VALUE_LABELS}
ALL_RESULT_LABELS = {name: place for name, (place, _) in _RESULTS.items()}

# The captions a person reads in the grid, by name: (place, caption).
CAPTIONS = {label["name"]: (_place(label), label["caption"])
            for label in LAYOUT["column captions"] + LAYOUT["unit signs"]}
UNIT_SIGNS = {label["name"]: _place(label) for label in LAYOUT["unit signs"]}

# A result field that is empty when the window shows, with its hint.
EMPTY_RESULT_WITH_HINT = ("Label_NeuDurchschnittkurs", *FIELDS["Label_NeuDurchschnittkurs"])
# A unit sign beside the first field: no hint of its own.
UNIT_SIGN_WITHOUT_HINT = ("Label3", UNIT_SIGNS["Label3"])

# What a screen reader reads of the nine results after the worked example
# (100 shares bought at 10, today 8, buying 50): each result's hint, and its
# figure, the caption without the blanks that pad some of them.
WORKED_EXAMPLE_READ = [
    ("Einkaufswert des Bestandes", "1000"),
    ("aktueller Stand des Bestandes", "800"),
    ("aktueller Gewinn/Verlust in Prozent", "-20,00"),
    ("Zukaufwert der Aktien", "400"),
    ("aktueller Gewinn/Verlust in Euro", "-200"),
    ("Anzahl der Aktien nach Neukauf", "150"),
    ("Bestand nach Zukauf", "1200"),
    ("Gewinn/Verlust nach Zukauf", "-14,29"),
    ("durchschittlicher Aktienkurs nach Zukauf", "9,33"),
]

# A glyph of 11 pixels has a few fully covered pixels per digit; three is
# well below what any non-empty caption shows and well above noise.
MIN_INK_PIXELS = 3


def is_red_ink(pixel):
    # (255, 0, 0) blended with the grey face: red stays high, green = blue.
    r, g, b = pixel
    return r >= 245 and g <= 120 and abs(g - b) <= 3


def is_blue_ink(pixel):
    r, g, b = pixel
    return b >= 245 and r <= 120 and abs(r - g) <= 3


def is_green_ink(pixel):
    r, g, b = pixel
    return g - max(r, b) >= 60


def is_ink(pixel):
    # Anything that is not the grey window face: dark or coloured.
    return max(pixel) < 200 or max(pixel) - min(pixel) > 40


def ink_problems(shot, expectations):
    """expectations: (label, rect, kind of pixel, wanted); wanted is "some" or
    "none". Returns what does not hold, in words."""
    problems = []
    for name, rect, predicate, wanted in expectations:
        found = shot.count(rect, predicate)
        kind = predicate.__name__.replace("is_", "").replace("_", " ")
        if wanted == "none" and found:
            problems.append(f"{name} shows {found} {kind} pixels, expected none")
        elif wanted == "some" and found < MIN_INK_PIXELS:
            problems.append(f"{name} shows {found} {kind} pixels, expected at least {MIN_INK_PIXELS}")
    return problems


def wait_for_pixels(session, window, what, expectations, timeout=5.0):
    """Takes screenshots until every expectation holds; fails with the last findings."""
    deadline = time.monotonic() + timeout
    while True:
        session.program_alive()
        problems = ink_problems(Screenshot(session, window), expectations)
        if not problems:
            return
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: " + "; ".join(problems))
        time.sleep(0.15)


def all_results_empty():
    return [(name, rect, is_ink, "none") for name, rect in ALL_RESULT_LABELS.items()]


def worked_example_colours():
    expectations = []
    for name, rect in GAIN_LOSS_LABELS.items():
        expectations.append((name, rect, is_red_ink, "some"))
        expectations.append((name, rect, is_green_ink, "none"))
    for name, rect in VALUE_LABELS.items():
        expectations.append((name, rect, is_blue_ink, "some"))
    for name, rect in OTHER_RESULT_LABELS.items():
        expectations.append((name, rect, is_ink, "some"))
    return expectations


# --- the layout on the screen ---------------------------------------------
#
# Each thing is found by its edges, judged against the window's face colour
# beside it: a shift of one pixel, a control of another size or a missing
# frame shows as an edge in the wrong place.

def _face(shot):
    """The window's face colour: the commonest one in the client area."""
    sample = Counter(shot.at(x, y) for y in range(0, shot.height, 3) for x in range(0, shot.width, 3))
    return sample.most_common(1)[0][0]


def _differs(pixel, face):
    return max(abs(a - b) for a, b in zip(pixel, face)) >= 16


def _darker(pixel, face):
    return sum(pixel) < sum(face) - 24


def _lighter(pixel, face):
    return sum(pixel) > sum(face) or pixel == (255, 255, 255)


def _run(pixels, predicate):
    """First and last index at which the predicate holds, or None."""
    hits = [i for i, pixel in enumerate(pixels) if predicate(pixel)]
    return (hits[0], hits[-1]) if hits else None


def _header_problems(shot):
    # Sky-blue inside a frame one pixel wide, on the header's whole width and
    # height: along a row above the icon and the caption, and down a column
    # right of them.
    header = LAYOUT["header"]
    left, top, width, height = _place(header)
    sky = tuple(LAYOUT["colours"][header["colour"]])
    is_sky = lambda pixel: pixel == sky  # noqa: E731
    problems = []
    found = _run([shot.at(x, top + 3) for x in range(shot.width)], is_sky)
    if found != (left + 1, left + width - 2):
        problems.append(f"the header's colour spans x {found}, expected {(left + 1, left + width - 2)}")
    found = _run([shot.at(left + width - 3, y) for y in range(shot.height)], is_sky)
    if found != (top + 1, top + height - 2):
        problems.append(f"the header's colour spans y {found}, expected {(top + 1, top + height - 2)}")
    return problems


def _grid_lines():
    """(name, horizontal, start, thickness, along): where each line is crossed,
    a third of the way along it, clear of the crossings."""
    grid = LAYOUT["grid"]
    thickness = grid["thickness"]
    rows, columns = grid["horizontal lines"], grid["vertical lines"]
    lines = []
    for y in rows["at y"]:
        lines.append((f"the line at y {y}", True, y, thickness, rows["from x"] + (rows["to x"] - rows["from x"]) // 3))
    for x in columns["at x"]:
        lines.append((f"the line at x {x}", False, x, thickness,
                      columns["from y"] + (columns["to y"] - columns["from y"]) // 3))
    return lines


def _grid_problems(shot, face):
    # A lowered groove: the face before it, its first row (or column) in
    # shadow, its last in highlight, the face after it.
    problems = []
    for name, horizontal, start, thickness, along in _grid_lines():
        across = [shot.at(along, i) if horizontal else shot.at(i, along)
                  for i in range(start - 1, start + thickness + 1)]
        if not (across[0] == face and _darker(across[1], face) and _lighter(across[-2], face) and across[-1] == face):
            problems.append(f"{name} is no groove there: {across}")
    return problems


def _field_problems(shot, face):
    # An empty input field's frame: its outermost pixels differ from the face
    # exactly on the field's edges, on the middle row and column.
    problems = []
    for name, (left, top, width, height), _ in INPUT_FIELDS:
        middle_y, middle_x = top + height // 2, left + width // 2
        found = _run([shot.at(x, middle_y) for x in range(left - 4, left + width + 4)], lambda p: _differs(p, face))
        found_x = found and (found[0] + left - 4, found[1] + left - 4)
        found = _run([shot.at(middle_x, y) for y in range(top - 4, top + height + 4)], lambda p: _differs(p, face))
        found_y = found and (found[0] + top - 4, found[1] + top - 4)
        if (found_x, found_y) != ((left, left + width - 1), (top, top + height - 1)):
            problems.append(f"{name} spans x {found_x} and y {found_y}, expected x {(left, left + width - 1)} "
                            f"and y {(top, top + height - 1)}")
    return problems


def status_panels():
    """(left, right) of each status panel, inclusive: one after the other from
    the bar's left end, each as wide as its width, the last one to the bar's
    right end whatever its width."""
    bar_left, _, bar_width, _ = _place(LAYOUT["status bar"])
    panels, left = [], bar_left
    widths = [panel["width"] for panel in LAYOUT["status bar"]["panels"]]
    for i, width in enumerate(widths):
        right = bar_left + bar_width - 1 if i == len(widths) - 1 else left + width - 1
        panels.append((left, right))
        left = right + 1
    return panels


def _status_bar_problems(shot, face):
    # Where one panel ends and the next begins, the bar shows a line across
    # its height: the classic look frames each panel, the themed one draws a
    # separator a few pixels inside the panel's right end. Either way such a
    # line shows at each panel's end and nowhere else (but the bar's left end).
    _, top, _, height = _place(LAYOUT["status bar"])
    lines = [x for x in range(shot.width)
             if all(_differs(shot.at(x, y), face) for y in range(top + 4, top + height - 3))]
    panels = status_panels()
    ends = [range(right - 4, right + 2) for _, right in panels]
    problems = [f"status panel {i} ({left} to {right}) shows no end near x {right}; lines across the bar at x {lines}"
                for i, (left, right) in enumerate(panels) if not any(x in ends[i] for x in lines)]
    stray = [x for x in lines if x > panels[0][0] + 1 and not any(x in end for end in ends)]
    if stray:
        problems.append(f"the status bar shows lines across it at x {stray}, where no panel ends")
    return problems


def layout_problems(shot):
    """Where the window on the screen departs from its layout, in words: the
    header, the grid's lines, the empty input fields and the status panels."""
    face = _face(shot)
    return (_header_problems(shot) + _grid_problems(shot, face) + _field_problems(shot, face)
            + _status_bar_problems(shot, face))


def check_layout(session, window):
    """The freshly shown window, with the pointer away from it."""
    problems = layout_problems(Screenshot(session, window))
    check(not problems, "the window departs from its layout: " + "; ".join(problems))


def centre(place):
    left, top, width, height = place
    return left + width // 2, top + height // 2


# --- the session's steps ---------------------------------------------------

def find_main_window(session, timeout=10.0):
    windows = wait_for(f'the main window with a caption starting "{CAPTION_PREFIX}"',
                       lambda: session.program_alive() or windows_named(session, "^" + re.escape(CAPTION_PREFIX)),
                       timeout=timeout)
    check(len(windows) == 1, f"expected one main window, found {len(windows)}")
    return windows[0]


def check_caption(caption):
    check(caption.startswith(CAPTION_PREFIX) and len(caption) > len(CAPTION_PREFIX),
          f"caption {caption!r} should be {CAPTION_PREFIX!r} followed by the maker's address")


def type_worked_example(session, window):
    # The focus starts in the shares field; Tab and Enter both move on.
    type_text(session, "100")
    press(session, "Tab")
    type_text(session, "10")
    press(session, "Return")
    type_text(session, "8")
    press(session, "Tab")
    type_text(session, "50")
    wait_for_pixels(session, window, "after typing 100, 10, 8 and 50", worked_example_colours())


def error_boxes(session):
    # Under Win32 the application's own window, which names the task-bar
    # entry, has the same caption; it is mapped at no size, so it is not
    # counted as a box.
    pattern = "^" + re.escape(ERROR_BOX_CAPTION) + "$"
    return [box for box in windows_named(session, pattern) if min(window_size(session, box)) > 1]


def provoke_error_box(session, window):
    """Tab from the last field wraps to the shares field and selects its text,
    so "1,5," replaces "100" and its second comma makes it no number.
    Returns the error box's X window."""
    press(session, "Tab")
    type_text(session, "1,5,")
    boxes = wait_for(f'an error box captioned "{ERROR_BOX_CAPTION}"',
                     lambda: session.program_alive() or error_boxes(session))
    check(len(boxes) == 1, f"expected one error box, found {len(boxes)}")
    check(boxes[0] != window, "the error box must be a window of its own")
    return boxes[0]


def dismiss_error_box(session, window, box):
    # The box takes the keyboard; Return presses its OK button.
    if active_window(session) != box:
        activate(session, box)
    press(session, "Return")
    wait_for("the error box to close", lambda: not error_boxes(session), timeout=5)
    session.program_alive()
    check(windows_named(session, "^" + re.escape(CAPTION_PREFIX)) == [window],
          "the main window is gone after the error box closed")
    # The failed conversion is the first one, so no result shows a value.
    wait_for_pixels(session, window, "after the error box", all_results_empty())


def recover_with_backspace(session, window):
    # The field kept "1,5," and has the focus again: Backspace makes it 1,5,
    # and the results (15 bought at 10, now 8) are red and blue as before.
    wait_for("the main window to be active again", lambda: active_window(session) == window, timeout=5)
    press(session, "BackSpace")
    wait_for_pixels(session, window, "after Backspace removed the second comma", worked_example_colours())


def close_through_window_manager(session, window, timeout=5):
    session.program_alive()
    # _NET_CLOSE_WINDOW to the window manager, which asks the window to close.
    session.run(["wmctrl", "-i", "-c", hex(window)])
    try:
        code = session.app.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"the program still runs {timeout} s after the window manager closed its window")
    check(code == 0, f"the program ended with exit code {code}, expected 0")

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The window under the high-contrast schemes "High Contrast Black" and
"High Contrast White", measured from screenshots:

    program_high_contrast_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe

Wine takes a scheme from the system colours in the registry
(HKCU\\Control Panel\\Colors); as Windows does under high contrast, visual
styles are off. For each scheme, with losses (100, 10, 8, 50) and with gains
(100, 10, 12, 50) on screen:

  * every text of the window (header, column captions, fields, results,
    unit signs, the status bar's version) stands out from what is behind it
    by a contrast ratio of at least 4.5:1;
  * gains, losses and the other values look different from one another.

The prefix's colours are put back afterwards.
"""

import os
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_e2e_wine import Program  # noqa: E402
from wine_session import INSPECTOR, PROGRAM, run_program_test, windows_path  # noqa: E402
from window_expectations import (CAPTIONS, GAIN_LOSS_LABELS, INPUT_FIELDS, OTHER_RESULT_LABELS,  # noqa: E402
                                 VALUE_LABELS, close_through_window_manager, find_main_window)
from x_session import Screenshot, activate, check, press, type_text  # noqa: E402

COLOURS_KEY = r"HKCU\Control Panel\Colors"
THEME_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager"

# The colours of Windows' two high-contrast schemes that the window's
# controls draw with.
SCHEMES = {
    "High Contrast Black": {
        "ButtonFace": "0 0 0", "ButtonText": "255 255 255", "Window": "0 0 0", "WindowText": "255 255 255",
        "Hilight": "26 235 255", "HilightText": "0 0 0", "HotTrackingColor": "255 255 0",
        "GrayText": "63 242 63", "InfoWindow": "0 0 0", "InfoText": "255 255 255",
        "ButtonHilight": "255 255 255", "ButtonLight": "192 192 192", "ButtonShadow": "128 128 128",
        "ButtonDkShadow": "0 0 0", "Menu": "0 0 0", "MenuText": "255 255 255",
    },
    "High Contrast White": {
        "ButtonFace": "255 255 255", "ButtonText": "0 0 0", "Window": "255 255 255", "WindowText": "0 0 0",
        "Hilight": "55 0 110", "HilightText": "255 255 255", "HotTrackingColor": "0 0 159",
        "GrayText": "96 0 0", "InfoWindow": "255 255 255", "InfoText": "0 0 0",
        "ButtonHilight": "0 0 0", "ButtonLight": "192 192 192", "ButtonShadow": "128 128 128",
        "ButtonDkShadow": "0 0 0", "Menu": "255 255 255", "MenuText": "0 0 0",
    },
}

MINIMUM_CONTRAST = 4.5
# Each text's place in the client area (left, top, width, height), inside
# any frame around it: the captions and unit signs, the fields and results
# where the window's layout puts them, the header's caption and the version.
TEXTS = {
    "the header's caption": (45, 3, 300, 33),
    **{name: place for name, (place, _) in CAPTIONS.items()},
    "the status bar's version": (375, 183, 36, 12),
    **{name: (left + 3, top + 3, width - 6, height - 6) for name, (left, top, width, height), _ in INPUT_FIELDS},
    **GAIN_LOSS_LABELS, **VALUE_LABELS, **OTHER_RESULT_LABELS,
}
OTHER_VALUES = {**VALUE_LABELS, **OTHER_RESULT_LABELS}


def luminance(colour):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = colour
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def text_colours(shot, rect):
    """(text, background) of a text: the rectangle's commonest colour is its
    background, the commonest of the clearly different ones its text."""
    left, top, width, height = rect
    pixels = Counter(shot.at(x, y) for y in range(top, top + height) for x in range(left, left + width))
    background = pixels.most_common(1)[0][0]
    ink = [(count, colour) for colour, count in pixels.items()
           if max(abs(a - b) for a, b in zip(colour, background)) >= 48]
    return (max(ink)[1] if ink else None), background


def unreadable(shot):
    problems = []
    for name, rect in TEXTS.items():
        ink, background = text_colours(shot, rect)
        if ink is None:
            problems.append(f"{name}: no text to be seen on {background}")
        elif contrast(ink, background) < MINIMUM_CONTRAST:
            problems.append(f"{name}: {ink} on {background}, contrast {contrast(ink, background):.2f}:1")
    return problems


def looks_of(shot, labels):
    return {text_colours(shot, rect) for rect in labels.values()}


def apart(a, b):
    """Whether two (text, background) looks differ clearly in either colour."""
    return any(max(abs(x - y) for x, y in zip(p, q)) >= 64 for p, q in zip(a, b) if p and q)


def enter(session, values):
    press(session, "ctrl+a")  # the first field has the focus; Tab selects each next field's text
    for i, value in enumerate(values):
        if i:
            press(session, "Tab")
        type_text(session, value)
    session.run(["xdotool", "mousemove", "0", "0"])  # no tooltip over a result


def settle(session, window, expected_texts, program_texts):
    deadline = time.monotonic() + 10
    while program_texts() != expected_texts:
        check(time.monotonic() < deadline, f"the fields hold {program_texts()}, expected {expected_texts}")
        time.sleep(0.1)
    time.sleep(0.5)  # the recalculation's paint
    return Screenshot(session, window)


def check_scheme(session, exe, scheme):
    program = Program(session)
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    activate(session, window)
    problems = []
    looks = {"other values": set()}
    for state, values in (("losses", ["100", "10", "8", "50"]), ("gains", ["100", "10", "12", "50"])):
        if state == "gains":
            press(session, "Tab")  # round to the first field again
        enter(session, values)
        shot = settle(session, window, values, program.texts)
        problems += [f"{scheme}, {state}: {problem}" for problem in unreadable(shot)]
        looks[state] = looks_of(shot, GAIN_LOSS_LABELS)
        looks["other values"] |= looks_of(shot, OTHER_VALUES)
    close_through_window_manager(session, window, timeout=15)
    for a, b in (("gains", "losses"), ("gains", "other values"), ("losses", "other values")):
        alike = [(x, y) for x in looks[a] for y in looks[b] if not apart(x, y)]
        if alike:
            problems.append(f"{scheme}: {a} and {b} look alike, text and background {alike[0][0]} and {alike[0][1]}")
    check(not problems, "; ".join(problems))


def registry_values(session, key):
    code, output = session.wine("reg", "query", key)
    values = {}
    for line in output.splitlines():
        fields = line.strip().split(None, 2)
        if code == 0 and len(fields) >= 2 and fields[1].startswith("REG_"):
            values[fields[0]] = fields[2] if len(fields) == 3 else ""
    return values


def import_values(session, values):
    """Writes string values ({key: {name: text or None to delete}}) in one go."""
    lines = ["Windows Registry Editor Version 5.00", ""]
    for key, named in values.items():
        lines.append("[" + key.replace("HKCU", "HKEY_CURRENT_USER", 1) + "]")
        lines += [f'"{name}"=' + ("-" if text is None else f'"{text}"') for name, text in named.items()]
        lines.append("")
    path = os.path.join(session.workdir, "colours.reg")
    with open(path, "w", encoding="utf-16") as f:
        f.write("\r\n".join(lines))
    code, _ = session.wine("reg", "import", windows_path(path))
    check(code == 0, f"reg import failed with exit code {code}")


def run(session, exe):
    session.step = "reading the prefix's colours"
    saved = {COLOURS_KEY: registry_values(session, COLOURS_KEY),
             THEME_KEY: {"ThemeActive": registry_values(session, THEME_KEY).get("ThemeActive")}}
    try:
        for scheme, colours in SCHEMES.items():
            session.step = f"looking at the window under {scheme}"
            import_values(session, {COLOURS_KEY: colours, THEME_KEY: {"ThemeActive": "0"}})
            check_scheme(session, exe, scheme)
    finally:
        import_values(session, {COLOURS_KEY: {name: saved[COLOURS_KEY].get(name)
                                              for name in SCHEMES["High Contrast Black"]},
                                THEME_KEY: saved[THEME_KEY]})


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR], run,
                              "under both high-contrast schemes every text has a contrast of at least 4.5:1, "
                              "and gains, losses and other values look different"))

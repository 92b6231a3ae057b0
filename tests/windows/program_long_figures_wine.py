#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holdings whose results are wider than their labels, typed into the real
dizidozivuzude.exe under Wine at 96, 120, 144 and 192 dpi, and read from
the screen:

    program_long_figures_wine.py PATH/TO/dizidozivuzude.exe PATH/TO/window_inspector.exe PATH/TO/text_render.exe

  * every result reads as its figure: no ink in a label's first or last
    pixel column (a glyph cut at the edge leaves some there), and the
    columns the label inks are those of the text the label is to draw,
    drawn centred in its box by text_render.exe in the same font and
    colours: the whole
    caption where it fits, else the same figure in a smaller font, else
    rounded to the decimals that fit, sign and whole part always kept;
  * resting on a result drawn rounded shows its hint and the whole figure
    as its tooltip; on one drawn whole only in a smaller font, the hint.

The prefix's resolution is put back afterwards.
"""

import json
import os
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program_e2e_wine import Program  # noqa: E402
from wine_session import INSPECTOR, PROGRAM, run_program_test  # noqa: E402
from window_expectations import (ALL_RESULT_LABELS, CLIENT_SIZE, FIELDS, close_through_window_manager,  # noqa: E402
                                 find_main_window)
from x_session import Failure, Screenshot, activate, check, move_pointer, press, type_text, wait_for  # noqa: E402

RENDER = "PATH/TO/text_render.exe"
# Windows keeps the resolution twice: the user's, which programs aware of
# it are given, and the machine's, the screen's own. Wine 10 takes the
# screen's from the second and scales a window drawn at the first down to
# it, so both are set; Wine 8 reads the user's alone.
RESOLUTION_KEYS = (r"HKCU\Control Panel\Desktop",
                   r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts")
FONT = "MS Sans Serif"  # the result labels' font, 8 points

# The holdings and the captions their results get, shared with the other
# platform's test (tests/wide_results.json).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wide_results.json"),
          encoding="utf-8") as cases:
    HOLDINGS = {h["name"]: (tuple(h["inputs"]), h["captions"]) for h in json.load(cases)["holdings"]}

# What a label draws where it is not its caption at the design font, by
# resolution: caption -> (text drawn, character height in pixels). The
# design font is 11, 13, 16 and 21 pixels high at 96, 120, 144 and 192 dpi;
# a rounded figure is drawn at the smallest size, four fifths of that or
# just above. Every other caption is drawn as it is at the design size.
DRAWN = {
    96: {"1075,548672": ("1075,54867", 9), "1380,468672": ("1380,46867", 9), "16051586,25": ("16051586,3", 9),
         "15240643,2": ("15240643,2", 9), "-810943,05": ("-810943,05", 9), "16475203,2": ("16475203,2", 9),
         "1295,33 ": ("1295,33", 11)},
    120: {"1075,548672": ("1075,548672", 11), "1380,468672": ("1380,468672", 11), "16051586,25": ("16051586,25", 11),
          "15240643,2": ("15240643,2", 11), "16475203,2": ("16475203,2", 11), "1295,33 ": ("1295,33", 13)},
    144: {"1075,548672": ("1075,54867", 13), "1380,468672": ("1380,46867", 13), "16051586,25": ("16051586,3", 13),
          "15240643,2": ("15240643,2", 13), "87,900672": ("87,900672", 15), "810943,05": ("810943,05", 15),
          "-810943,05": ("-810943,05", 15), "16475203,2": ("16475203,2", 13), "1295,33 ": ("1295,33", 15)},
    192: {"1075,548672": ("1075,548672", 17), "1380,468672": ("1380,468672", 17), "16051586,25": ("16051586,25", 17),
          "15240643,2": ("15240643,2", 18), "87,900672": ("87,900672", 20), "810943,05": ("810943,05", 20),
          "-810943,05": ("-810943,05", 19), "16475203,2": ("16475203,2", 18), "1295,33 ": ("1295,33", 20)},
}
DESIGN_HEIGHT = {96: 11, 120: 13, 144: 16, 192: 21}

# Tooltips at 96 dpi: a rounded figure's names it whole, one only drawn
# smaller has the hint alone.
TOOLTIPS = [
    ("fractional shares", "Label_aktWert", "aktueller Stand des Bestandes: 1075,548672"),
    ("millions", "Label_BestandAkteinwert", "Einkaufswert des Bestandes"),
]


def face_colour(shot):
    sample = Counter(shot.at(x, y) for y in range(0, shot.height, 3) for x in range(0, shot.width, 3))
    return sample.most_common(1)[0][0]


def inked_columns(shot, rect, face):
    left, top, width, height = rect
    return "".join("#" if any(max(abs(a - b) for a, b in zip(shot.at(x, y), face)) >= 16
                              for y in range(top, top + height)) else "."
                   for x in range(left, left + width))


class Scaling:
    """The window's layout at a resolution: design pixels times the font's
    text height there over its height at 96 dpi, rounded as MulDiv rounds."""

    def __init__(self, numerator, denominator):
        self.numerator, self.denominator = numerator, denominator

    def __call__(self, value):
        return (2 * value * self.numerator + self.denominator) // (2 * self.denominator)

    def rect(self, rect):
        left, top, width, height = rect
        return self(left), self(top), self(width), self(height)


def set_resolution(session, key, dpi):
    code, _ = session.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
    check(code == 0, f"reg add {key} LogPixels failed with exit code {code}")


def restart_server(session):
    """Wine 10's desktop reads the screen's resolution when it starts, with
    the server: a new server takes the one just set."""
    for argv in (["wineserver", "-k"], ["wineserver", "-w"], ["wineserver", "-p"]):
        code, _ = session.run_to_end(argv, timeout=30)
    check(code == 0, f"wineserver -p failed with exit code {code}")


def field_texts(program):
    """The four fields' texts, left to right (their places scale with the resolution)."""
    edits = [c for c in program.main_window().get("children", []) if c["class"].lower() == "edit"]
    return [c["text"] for c in sorted(edits, key=lambda c: c["in_top_client"][0])]


def enter(session, inputs):
    """The focus is in the first field with its text selected, as Tab leaves
    each next one: each text replaces the field's, Backspace empties it."""
    for value in inputs:
        if value:
            type_text(session, value)
        else:
            press(session, "BackSpace")
        press(session, "Tab")


def ink_colour(shot, rect, face):
    """The text's colour: the pixel of the label farthest from the face (a
    glyph's stem covers whole pixels)."""
    left, top, width, height = rect
    return max((shot.at(x, y) for y in range(top, top + height) for x in range(left, left + width)),
               key=lambda pixel: max(abs(a - b) for a, b in zip(pixel, face)))


def hex_colour(colour):
    return "%02x%02x%02x" % colour


def expected_columns(session, render, dpi, caption, width, ink, face):
    text, height = DRAWN[dpi].get(caption, (caption, DESIGN_HEIGHT[dpi]))
    code, output = session.wine(render, "columns", FONT, str(-height), str(width - 2), hex_colour(ink),
                                hex_colour(face), text, timeout=20)
    check(code == 0, f"text_render.exe failed with exit code {code}")
    # The label keeps its first and last column clear: the text is drawn
    # centred in the columns between.
    return "." + output.strip() + ".", text, height


def check_holdings(session, exe, render, dpi):
    code, output = session.wine(render, "heights", FONT, "8", str(dpi), timeout=20)
    check(code == 0, f"text_render.exe failed with exit code {code}")
    at_96, here = (int(v) for v in output.split())
    scale = Scaling(here, at_96)
    program = Program(session)
    session.start_program([exe], "dizidozivuzude.exe")
    window = find_main_window(session, timeout=60)
    activate(session, window)
    main = program.main_window()
    check(tuple(main["client_size"]) == (scale(CLIENT_SIZE[0]), scale(CLIENT_SIZE[1])),
          f"at {dpi} dpi the client area is {main['client_size']}, expected the layout scaled by {here}/{at_96}")
    for holding, (inputs, captions) in HOLDINGS.items():
        problems = []
        session.step = f"typing {holding} at {dpi} dpi"
        session.run(["xdotool", "mousemove", "0", "0"])  # no tooltip over a result
        enter(session, inputs)
        wait_for(f"the fields to hold {inputs}", lambda: field_texts(program) == list(inputs), timeout=10)
        time.sleep(0.5)  # the recalculation's paint
        shot = Screenshot(session, window)
        face = face_colour(shot)
        for name, caption in captions.items():
            rect = scale.rect(ALL_RESULT_LABELS[name])
            found = inked_columns(shot, rect, face)
            where = f"{dpi} dpi, {holding}, {name} ({caption!r})"
            if not caption:
                if "#" in found:
                    problems.append(f"{where}: empty, yet inked: {found}")
                continue
            wanted, text, height = expected_columns(session, render, dpi, caption, rect[2],
                                                    ink_colour(shot, rect, face), face)
            if found[0] == "#" or found[-1] == "#":
                problems.append(f"{where}: ink at the label's edge, a glyph cut: {found}")
            elif found != wanted:
                problems.append(f"{where}: the screen's columns {found} are not those of {text!r} "
                                f"{height} pixels high: {wanted}")
        check(not problems, "; ".join(problems))
        if dpi == 96:
            for tip_holding, name, tooltip in TOOLTIPS:
                if tip_holding == holding:
                    check_tooltip(session, window, program, name, tooltip)
    close_through_window_manager(session, window, timeout=15)


def check_tooltip(session, window, program, name, tooltip):
    place, _ = FIELDS[name]
    left, top, width, height = place
    for attempt in range(3):
        session.run(["xdotool", "mousemove", "0", "0"])
        move_pointer(session, window, left + width // 2, top + height // 2)
        try:
            wait_for(f"{name}'s tooltip {tooltip!r}", lambda: tooltip in program.hint_shown()[1], timeout=6)
            break
        except Failure as failure:
            if attempt == 2:
                raise Failure(f"{failure}: the tooltips shown are {program.hint_shown()[1]}")
    session.run(["xdotool", "mousemove", "0", "0"])


def run(session, exe, render):
    session.step = "reading the prefix's resolution"
    saved = {}
    for key in RESOLUTION_KEYS:
        code, output = session.wine("reg", "query", key, "/v", "LogPixels")
        saved[key] = int(output.split()[-1], 0) if code == 0 else None
    try:
        for dpi in (96, 120, 144, 192):
            session.step = f"starting the program at {dpi} dpi"
            for key in RESOLUTION_KEYS:
                set_resolution(session, key, dpi)
            restart_server(session)
            check_holdings(session, exe, render, dpi)
    finally:
        for key, dpi in saved.items():
            if dpi is None:
                session.wine("reg", "delete", key, "/v", "LogPixels", "/f")
            else:
                session.wine("reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


if __name__ == "__main__":
    sys.exit(run_program_test(sys.argv, [PROGRAM, INSPECTOR, RENDER], run,
                              "every long result reads as its figure at 96, 120, 144 and 192 dpi, "
                              "a rounded one's tooltip names it whole"))

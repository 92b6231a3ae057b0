#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holdings whose results are wider than their labels, typed into the real
program on a private X server, at 96, 120, 144 and 192 dpi, once with the
fonts installed and once with DejaVu Sans only (a fontconfig configuration
that hides Liberation and the Croscore fonts, as on a Debian system without
them). From the screen, every result must read as its figure:

- something is drawn, and no ink touches the label's left or right edge
  (a caption cut by its label leaves ink in its edge columns);
- Tesseract reads the label as the figure or as the figure rounded to
  fewer decimals: never "6051586,2" for 16051586,25.

  wide_results_e2e.py PATH/TO/dizidozivuzude

With DIZI_E2E_SHOTS=FOLDER it also saves each window as
FOLDER/<holding>-<font>-<dpi>dpi.png. Skips (77) without the X tools or
Tesseract (tesseract-ocr).
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_expectations import ALL_RESULT_LABELS, find_main_window  # noqa: E402
from x_session import (Failure, Screenshot, Session, activate, check, end_on_signals, press,  # noqa: E402
                       skip_unless_installed, type_text, wait_for, window_size, TOOLS)

# The four inputs (empty: the field emptied) and the figures the results
# must read as: what the recalculation writes, without pad spaces.
HOLDINGS = [
    ("fractional", ["12,3456", "80", "87,12", "3,5"], {
        "Label_BestandAkteinwert": "987,648",
        "Label_aktWert": "1075,548672",
        "Label_aktWertUnterschied": "8,90",
        "Label_aktWertKurs": "87,900672",
        "Label_ZukaufWert": "304,92",
        "Label_AnzahlNachZukauf": "15,8456",
        "Label_WertnachZukauf": "1380,468672",
        "Label_BestNcachZukaufProzent": "6,80",
        "Label_NeuDurchschnittkurs": "81,57",
    }),
    ("large", ["12345", "1234,56", "1300,25", ""], {
        "Label_BestandAkteinwert": "15240643,2",
        "Label_aktWert": "16051586,25",
        "Label_aktWertUnterschied": "5,32",
        "Label_aktWertKurs": "810943,05",
    }),
]

DPIS = [96, 120, 144, 192]

# Hides Liberation (both versions) and the Croscore fonts, so that of the
# design's stand-ins only DejaVu Sans is left.
DEJAVU_ONLY = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont>
    <rejectfont>
      <glob>/usr/share/fonts/truetype/liberation/*</glob>
      <glob>/usr/share/fonts/truetype/liberation2/*</glob>
      <glob>/usr/share/fonts/truetype/croscore/*</glob>
      <pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern>
      <pattern><patelt name="family"><string>Arimo</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
"""
FONTS = ["installed", "dejavu-only"]


def roundings(figure):
    """The figure and the figure rounded half away from zero to each fewer
    number of decimals, as the texts a label may draw for it."""
    texts = [figure]
    whole, _, fraction = figure.partition(",")
    for decimals in range(len(fraction) - 1, -1, -1):
        digits = whole + fraction[:decimals]
        if fraction[decimals] >= "5":
            digits = str(int(digits) + 1).zfill(len(digits))
        cut = len(digits) - decimals
        texts.append(digits[:cut] + ("," + digits[cut:] if decimals else ""))
    return texts


def ink_columns(shot, rect, face):
    """Which columns of rect hold ink: pixels well apart from the face."""
    left, top, width, height = rect
    return [any(sum(abs(a - b) for a, b in zip(shot.at(x, y), face)) > 150 for y in range(top, top + height))
            for x in range(left, left + width)]


def read_figure(session, picture, rect, scale):
    """The texts Tesseract reads in rect of the picture, grey and in black and
    white, enlarged to 4, 6 and 8 times the size at 96 dpi: small digits
    read better at one size or another. Yields one reading after another."""
    left, top, width, height = rect
    crop = os.path.join(session.workdir, "label.png")
    for enlarged in (round(400 / scale), round(600 / scale), round(800 / scale)):
        for colours in (["-colorspace", "Gray"], ["-colorspace", "Gray", "-threshold", "60%"]):
            session.run(["convert", picture, "-crop", f"{width}x{height}+{left}+{top}", "+repage", *colours,
                         "-filter", "Lanczos", "-resize", f"{enlarged}%", "-bordercolor", "white", "-border", "20",
                         crop])
            yield session.run(["tesseract", crop, "-", "--psm", "7", "-c",
                               "tessedit_char_whitelist=0123456789,-E"], timeout=20).strip()


def reads_as(text, figure):
    """Whether a text read off the screen is the figure or one of its
    roundings: the same digits, and the separator in its place where it was
    read at all (a comma at 8 pixels is easily missed)."""
    for candidate in roundings(figure):
        if text == candidate or ("," not in text and text == candidate.replace(",", "")):
            return True
    return False


def device(logical, scale):
    """A logical coordinate in device pixels, rounded as Qt rounds them."""
    return int(logical * scale + 0.5)


def label_rect(name, scale):
    left, top, width, height = ALL_RESULT_LABELS[name]
    return (device(left, scale), device(top, scale), device(left + width, scale) - device(left, scale),
            device(top + height, scale) - device(top, scale))


def result_problems(session, window, scale, figures):
    shot = Screenshot(session, window)
    picture = os.path.join(session.workdir, "window.png")
    session.run(["import", "-silent", "-window", str(window), "-strip", picture])
    problems = []
    for name, figure in figures.items():
        rect = label_rect(name, scale)
        # The label's face: the pixel just above it, in the grid's cell.
        face = shot.at(rect[0] + rect[2] // 2, rect[1] - 1)
        columns = ink_columns(shot, rect, face)
        if not any(columns):
            problems.append(f"{name} ({figure}) shows nothing")
        elif columns[0] or columns[-1]:
            problems.append(f"{name} ({figure}) has ink at its {'left' if columns[0] else 'right'} edge: cut")
        else:
            texts = []
            for text in read_figure(session, picture, rect, scale):
                texts.append(text)
                if reads_as(text, figure):
                    break
            else:
                problems.append(f"{name} ({figure}) reads as {' / '.join(map(repr, texts))}")
    return problems


def check_holding(session, window, scale, holding, shots, tag):
    label, inputs, figures = holding
    # Tab moves on and selects the next field's text, which typing replaces.
    for i, text in enumerate(inputs):
        if i > 0:
            press(session, "Tab")
        if text:
            type_text(session, text)
        else:
            press(session, "BackSpace")
    press(session, "Tab")  # back to the first field, so no caret sits beside a result
    problems = []

    def settled():
        nonlocal problems
        problems = result_problems(session, window, scale, figures)
        return not problems

    try:
        wait_for("the results", settled, timeout=5, interval=0.3)
    except Failure:
        pass
    if shots:
        session.run(["import", "-silent", "-window", str(window), "-strip",
                     os.path.join(shots, f"{label}-{tag}.png")])
    return [f"{label} holding: {problem}" for problem in problems]


def run_one(binary, dpi, font, shots):
    session = Session(dpi=dpi)
    if font == "dejavu-only":
        config = os.path.join(session.workdir, "fonts.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(DEJAVU_ONLY)
        session.extra_env = {"FONTCONFIG_FILE": config}
    session.step = f"starting the session at {dpi} dpi, fonts {font}"
    try:
        session.start_x()
        if font == "dejavu-only":
            families = {name for line in session.run(["fc-list", ":", "family"]).split("\n")
                        for name in line.split(",")}
            check(not any(name.startswith(("Liberation", "Arimo")) for name in families)
                  and "DejaVu Sans" in families,
                  "the fontconfig configuration does not leave DejaVu Sans alone: " + ", ".join(sorted(families)))
        session.start_program([binary], os.path.basename(binary))
        session.run(["xdotool", "mousemove", "0", "0"])
        window = find_main_window(session)
        activate(session, window)
        scale = dpi / 96
        size = window_size(session, window)
        check(size == (device(415, scale), device(198, scale)), f"the window is {size} at {dpi} dpi")
        problems = []
        for holding in HOLDINGS:
            session.step = f"typing the {holding[0]} holding at {dpi} dpi, fonts {font}"
            problems += check_holding(session, window, scale, holding, shots, f"{font}-{dpi}dpi")
        session.program_alive()
        check(not problems, "; ".join(problems))
    finally:
        session.close()


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} PATH/TO/dizidozivuzude", file=sys.stderr)
        return 2
    skip_unless_installed(TOOLS + ["xrdb", "fc-list", "tesseract", "convert"])
    binary = os.path.abspath(argv[1])
    shots = os.environ.get("DIZI_E2E_SHOTS")
    end_on_signals()
    failures = []
    for font in FONTS:
        for dpi in DPIS:
            try:
                run_one(binary, dpi, font, shots)
            except Failure as failure:
                failures.append(f"{font} fonts, {dpi} dpi: {failure}")
    if failures:
        print("FAIL:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print(f"PASS: both holdings read as their figures at {', '.join(map(str, DPIS))} dpi, "
          f"with the installed fonts and with DejaVu Sans only")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

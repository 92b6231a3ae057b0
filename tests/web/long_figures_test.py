#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Holdings whose results are wider than their labels, typed into the page
in headless Chromium at device scale factors 1, 1.5 and 2 (the page's zoom),
on a phone held upright and on its side, in forced colours and in DejaVu
Sans, and read from the screen:

  * every result reads as its figure: no ink in a label's first or last
    pixel column (a glyph cut at the edge leaves some there), and its inked
    columns are those of the text the label is to draw, as the browser
    draws that text plainly in the label: the whole caption where it fits,
    else the same figure in a smaller font, else rounded to the decimals
    that fit, sign and whole part always kept;
  * the element's text stays the caption, and the accessibility tree gives
    the result its caption, not the figure drawn;
  * a label the page makes wider or narrower (a phone's layout) chooses
    anew what it draws;
  * resting on a result drawn rounded shows its hint and the whole figure
    as its tooltip; on one drawn whole only in a smaller font, the hint.

What is drawn depends on the font's widths: the texts below are those of
Liberation Sans, the font the page asks for first that Debian has; with
another font only the screen's checks are made.
"""
import json
import os
import unittest
from collections import Counter

import browser
from browser import Keys

# The holdings and the captions their results get, shared with the other
# platform's test (tests/wide_results.json).
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wide_results.json"),
          encoding="utf-8") as cases:
    HOLDINGS = {h["name"]: (tuple(h["inputs"]), h["captions"]) for h in json.load(cases)["holdings"]}
# In Liberation Sans, what a label draws where it is not its caption at the
# design size of 11 CSS pixels: caption -> (text drawn, font size in CSS
# pixels), the same at every zoom. The labels are 53 pixels wide, the
# average price's 41.
DRAWN = {
    "1075,548672": ("1075,54867", "9px"), "1380,468672": ("1380,46867", "9px"),
    "16051586,25": ("16051586,3", "9px"), "87,900672": ("87,900672", "10px"),
    "15240643,2": ("15240643,2", "9.5px"), "810943,05": ("810943,05", "10px"),
    "-810943,05": ("-810943,05", "9.5px"), "16475203,2": ("16475203,2", "9.5px"),
    "1295,33 ": ("1295,33", "10px"),
}
TOOLTIPS = [
    ("fractional shares", "Label_aktWert", "aktueller Stand des Bestandes: 1075,548672"),
    ("millions", "Label_BestandAkteinwert", "Einkaufswert des Bestandes"),
]
# On a phone the page lays the window out anew, with 16-pixel figures: held
# upright (360 pixels) every figure fits; on its side (600 pixels, the five
# columns) the narrower values are drawn smaller.
PHONE_UPRIGHT = {}
PHONE_SIDEWAYS = {"1075,548672": ("1075,548672", "14.5px"), "16051586,25": ("16051586,25", "14.5px")}
DESKTOP = {"width": 800, "height": 500, "deviceScaleFactor": 1, "mobile": False}
# Each screen: the device's metrics, what is drawn there and the size of a
# figure drawn whole.
SCREENS = {
    "desktop at 100 %": (DESKTOP, DRAWN, "11px"),
    "desktop at 150 %": ({**DESKTOP, "deviceScaleFactor": 1.5}, DRAWN, "11px"),
    "desktop at 200 %": ({**DESKTOP, "deviceScaleFactor": 2}, DRAWN, "11px"),
    "phone upright": ({"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True, "touch": True},
                      PHONE_UPRIGHT, "16px"),
    "phone on its side": ({"width": 600, "height": 360, "deviceScaleFactor": 2, "mobile": True, "touch": True},
                          PHONE_SIDEWAYS, "16px"),
    # DejaVu Sans, what a Linux system without Liberation Sans falls back to:
    # wider digits (only the screen's checks).
    "DejaVu Sans": ({**DESKTOP, "font": "DejaVu Sans"}, None, "11px"),
    # The user's own colours over the page's (a high-contrast theme).
    "forced colours": ({**DESKTOP, "media": [{"name": "forced-colors", "value": "active"}]}, DRAWN, "11px"),
}
RESULTS = [name for name in browser.HINTS if name.startswith("Label_")]


def inked_columns(shot, box):
    """'#' for each column of the box with a pixel off its background (the
    box's commonest colour), '.' for each without."""
    left, top, right, bottom = box
    face = Counter(shot.getpixel((x, y)) for y in range(top, bottom) for x in range(left, right)).most_common(1)[0][0]
    return "".join("#" if any(max(abs(a - b) for a, b in zip(shot.getpixel((x, y)), face)) > 24
                              for y in range(top, bottom)) else "."
                   for x in range(left, right))


class LongFiguresTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.Browser(language="de")
        cls.cdp = cls.browser.cdp

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def tearDown(self):
        self.cdp("Emulation.clearDeviceMetricsOverride", {})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.cdp("Emulation.setEmulatedMedia", {"features": []})

    def enter(self, inputs, font=None):
        b = self.browser
        b.open()
        if font:
            b.js("document.head.append(Object.assign(document.createElement('style'),"
                 "  {textContent: `.label { font-family: '${arguments[0]}' !important; }`}))", font)
        for text in inputs:
            b.type(text, Keys.ENTER)
        b.js("document.activeElement.blur(); document.activeElement.style.caretColor = 'transparent'")

    def font_is_liberation_sans(self):
        self.cdp("DOM.enable", {})
        self.cdp("CSS.enable", {})
        root = self.cdp("DOM.getDocument", {})["root"]["nodeId"]
        # The first result, which every holding fills.
        node = self.cdp("DOM.querySelector", {"nodeId": root, "selector": "output"})["nodeId"]
        fonts = self.cdp("CSS.getPlatformFontsForNode", {"nodeId": node})["fonts"]
        return bool(fonts) and fonts[0]["familyName"] == "Liberation Sans"

    def boxes(self, scale):
        """Each result's box in the screenshot's pixels: (left, top, right, bottom)."""
        boxes = {}
        for name in RESULTS:
            r = self.browser.js("const r = arguments[0].getBoundingClientRect();"
                                "return [r.left, r.top, r.right, r.bottom]", self.browser.element(name))
            boxes[name] = (round(r[0] * scale), round(r[1] * scale), round(r[2] * scale), round(r[3] * scale))
        return boxes

    def drawn(self, name):
        """What the label draws, as the page says: (text, font size)."""
        return tuple(self.browser.js(
            "const e = arguments[0];"
            "return e.dataset.drawn === undefined ? [e.textContent, getComputedStyle(e).fontSize]"
            "  : [e.dataset.drawn, getComputedStyle(e, '::before').fontSize]", self.browser.element(name)))

    def test_every_result_reads_as_its_figure(self):
        b = self.browser
        for screen, (metrics, expected, whole_size) in SCREENS.items():
            metrics = dict(metrics)
            self.cdp("Emulation.setEmulatedMedia", {"features": metrics.pop("media", [])})
            self.cdp("Emulation.setTouchEmulationEnabled",
                     {"enabled": metrics.pop("touch", False), "maxTouchPoints": 5})
            font = metrics.pop("font", None)
            self.cdp("Emulation.setDeviceMetricsOverride", metrics)
            for holding, (inputs, captions) in HOLDINGS.items():
                with self.subTest(screen=screen, holding=holding):
                    self.enter(inputs, font)
                    liberation = self.font_is_liberation_sans()
                    self.assertEqual(b.results(), captions)
                    drawn = {name: self.drawn(name) for name in RESULTS}
                    boxes = self.boxes(metrics["deviceScaleFactor"])
                    shot = b.screenshot()
                    # The same texts drawn plainly by the browser, in the
                    # labels themselves, at the sizes the page chose.
                    b.js("for (const [e, text, size] of arguments[0]) {"
                         "  delete e.dataset.drawn; e.textContent = text;"
                         "  e.style.setProperty('font-size', size, 'important'); }",
                         [[b.element(name), text, size] for name, (text, size) in drawn.items()])
                    plain = b.screenshot()
                    for name, caption in captions.items():
                        found = inked_columns(shot, boxes[name])
                        if not caption:
                            self.assertNotIn("#", found, name)
                            continue
                        self.assertIn("#", found, f"{name}: nothing drawn")
                        self.assertTrue(found[0] == "." and found[-1] == ".",
                                        f"{name} ({caption!r}): ink at the label's edge, a glyph cut: {found}")
                        self.assertEqual(found, inked_columns(plain, boxes[name]),
                                         f"{name} ({caption!r}) does not show {drawn[name]}")
                    if liberation and expected is not None:
                        self.assertEqual(drawn, {name: expected.get(caption, (caption, whole_size))
                                                 for name, caption in captions.items()})

    def test_a_label_the_page_makes_wider_or_narrower_fits_its_figure_anew(self):
        b = self.browser
        self.enter(HOLDINGS["fractional shares"][0])
        label = b.element("Label_aktWert")
        resized = ("arguments[0].style.width = arguments[1];"
                   "dispatchEvent(new Event('resize'));")
        drawn_after_a_frame = ("return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() =>"
                               "  done(arguments[0].dataset.drawn ?? null))));")
        b.js(resized, label, "80px")
        self.assertIsNone(b.js(drawn_after_a_frame, label))  # the whole caption fits
        b.js(resized, label, "53px")
        drawn = b.js(drawn_after_a_frame, label)
        self.assertEqual(drawn, "1075,54867" if self.font_is_liberation_sans() else drawn)
        self.assertIsNotNone(drawn)

    def test_screen_readers_get_the_caption_and_the_tooltip_the_whole_figure(self):
        b = self.browser
        for holding, name, tooltip in TOOLTIPS:
            inputs, captions = HOLDINGS[holding]
            self.enter(inputs)
            tree = self.cdp("Accessibility.getFullAXTree", {})["nodes"]
            by_id = {n["nodeId"]: n for n in tree}
            for result in RESULTS:
                if not captions[result]:
                    continue
                node = next(n for n in tree if not n.get("ignored")
                            and n.get("name", {}).get("value") == browser.HINTS[result])
                texts = [by_id[c].get("name", {}).get("value", "").strip() for c in node.get("childIds", [])
                         if c in by_id and not by_id[c].get("ignored")]
                self.assertEqual(texts, [captions[result].strip()], result)
            b.hover(name)
            b.wait_for("return !document.getElementById('tooltip').hidden", timeout=2)
            self.assertEqual(b.js("return document.getElementById('tooltip').textContent"), tooltip)
            b.hover("#window")


if __name__ == "__main__":
    browser.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The web window on phones and tablets, in a browser with a phone's screen
and touch (each engine that has the means: browser.py): at 360 x 640, 390 x 844, 844 x 390 and 768 x 1024 CSS
pixels the page lays the window out for a phone, with every component,
text, unit and colour, fields 44 pixels high in 16-pixel text, figures of
16 pixels, no sideways scrolling; a tap shows its hint until the next tap;
an on-screen keyboard leaves the field being typed in and the nine results
in view, with the captions and unit signs; the Enter cycle, the filter and the error box work as on the
desktop. One browser, German.
"""
import time
import unittest

import browser
from browser import Keys
# The worked example's results and the hints, as the desktop window test has them.
from window_test import HINTS, LAYOUT, WORKED_EXAMPLE

SIZES = [(360, 640), (390, 844), (844, 390), (768, 1024)]

# Each unit sign and the field or result it stands beside, on that side.
UNITS = {
    "Label3": ("stk", "Edit_BestandStueck", "right"),
    "Label6": ("€", "Edit_BestandKaufkurs", "right"),
    "Label8": ("€", "Edit_aktKurs", "right"),
    "Label10": ("stk", "Edit_Zukauf", "right"),
    "Label17": ("stk", "Label_AnzahlNachZukauf", "right"),
    "Label11": ("%", "Label_aktWertUnterschied", "right"),
    "Label20": ("%", "Label_BestNcachZukaufProzent", "right"),
    "Label15": ("€", "Label_aktWertKurs", "right"),
    "Label21": ("Ø", "Label_NeuDurchschnittkurs", "left"),
    "Label18": ("€", "Label_NeuDurchschnittkurs", "right"),
    "Label5": ("€", "Label_BestandAkteinwert", "right"),
    "Label9": ("€", "Label_aktWert", "right"),
    "Label13": ("€", "Label_ZukaufWert", "right"),
    "Label19": ("€", "Label_WertnachZukauf", "right"),
}
CAPTIONS = {"Label4": "Bestand:", "Label2": "Kaufkurs:", "Label7": "akt. Kurs:", "Label1": "Zukauf:",
            "Label12": "Bestand", "Label14": "nach Zukauf"}

# Every element of the window by component name: its box, font size,
# colour, text.
ELEMENTS = """
return Object.fromEntries([...document.querySelectorAll('#window [data-name]')].map((e) => {
  const r = e.getBoundingClientRect(), style = getComputedStyle(e);
  return [e.dataset.name, {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                           font: parseFloat(style.fontSize), colour: style.color,
                           text: e.localName === 'input' ? e.value : e.textContent}];
}));
"""

# What of the window an on-screen keyboard leaves in view: the visual
# viewport, less what the keyboard covers.
IN_VIEW = """
const viewport = visualViewport, top = viewport.offsetTop, bottom = top + viewport.height;
const inView = (e) => { const r = e.getBoundingClientRect(); return r.top >= top - 0.5 && r.bottom <= bottom + 0.5; };
return {focused: document.activeElement.dataset.name, focusedInView: inView(document.activeElement),
        results: [...document.querySelectorAll('#window output')].filter(inView).map((e) => e.dataset.name),
        shown: [...document.querySelectorAll('#window [data-name]')].filter(inView).map((e) => e.dataset.name)};
"""


def rgb(css):
    return tuple(int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])


class PhoneLayoutTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.shared()

    @classmethod
    def tearDownClass(cls):
        cls.browser.resize(800, 500)

    def screen(self, width, height):
        self.browser.emulate(width, height, scale=2, touch=True)

    def open(self, width, height):
        self.screen(width, height)
        self.browser.open()

    def tap(self, name):
        self.browser.tap(f"#window [data-name='{name}']")

    def next_frame(self):
        self.browser.next_frame()

    def type_worked_example(self):
        for text in ("100", "10", "8", "50"):
            self.browser.type(text, Keys.ENTER)

    def test_every_component_legible_and_in_reach_at_four_sizes(self):
        b = self.browser
        for width, height in SIZES:
            with self.subTest(screen=f"{width}x{height}"):
                self.open(width, height)
                self.type_worked_example()
                self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), width)
                elements = b.js(ELEMENTS)
                self.assertEqual(len(elements), 46)  # the 47 components but the manifest
                # At the top of the page, not centred in its height.
                self.assertLess(b.js("return document.getElementById('window').getBoundingClientRect().top"), 9)
                for name, e in elements.items():
                    self.assertGreater(e["right"] - e["left"], 0, name)
                    self.assertGreaterEqual(e["left"], 0, name)
                    self.assertLessEqual(e["right"], width, name)
                for name in browser.FIELDS:
                    e = elements[name]
                    self.assertGreaterEqual(e["bottom"] - e["top"], 44, name)
                    self.assertGreaterEqual(e["right"] - e["left"], 44, name)
                    self.assertGreaterEqual(e["font"], 16, name)
                for name, (text, colour) in WORKED_EXAMPLE.items():
                    e = elements[name]
                    self.assertEqual(e["text"], text, name)
                    self.assertEqual(rgb(e["colour"]), colour, name)
                    self.assertGreaterEqual(e["font"], 12, name)
                    # A tap target, with more room than the desktop's 53 pixels.
                    self.assertGreaterEqual(e["bottom"] - e["top"], 44, name)
                    self.assertGreater(e["right"] - e["left"], 53, name)
                for name, text in CAPTIONS.items():
                    self.assertEqual(elements[name]["text"], text)
                    self.assertGreaterEqual(elements[name]["font"], 12, name)
                # Each unit sign beside its field or result, on its side, in the same row.
                for name, (text, beside, side) in UNITS.items():
                    unit, value = elements[name], elements[beside]
                    self.assertEqual(unit["text"], text, name)
                    self.assertGreaterEqual(unit["font"], 12, name)
                    self.assertLess(max(unit["top"], value["top"]), min(unit["bottom"], value["bottom"]), name)
                    if side == "right":
                        self.assertGreaterEqual(unit["left"], value["right"] - 0.5, name)
                    else:
                        self.assertLessEqual(unit["right"], value["left"] + 0.5, name)
                # No text covers another.
                texts = [n for n in elements if n in HINTS or n in UNITS or n in CAPTIONS]
                for i, first in enumerate(texts):
                    for second in texts[i + 1:]:
                        a, c = elements[first], elements[second]
                        overlap = (min(a["right"], c["right"]) - max(a["left"], c["left"]) > 0.5 and
                                   min(a["bottom"], c["bottom"]) - max(a["top"], c["top"]) > 0.5)
                        self.assertFalse(overlap, f"{first} and {second}")
                self.assertEqual(b.status_text(1), " V 1.5")

    def test_a_tap_shows_the_hint_until_the_next_tap(self):
        b = self.browser
        self.open(360, 640)
        for name in ("Label_NeuDurchschnittkurs", "Edit_Zukauf", "Label_aktWertUnterschied"):
            with self.subTest(tapped=name):
                self.tap(name)
                self.assertEqual(b.status_text(0), HINTS[name])
                time.sleep(0.3)
                self.assertEqual(b.status_text(0), HINTS[name])
        # A unit sign has no hint: tapped, the status bar is empty.
        self.tap("Label11")
        self.assertEqual(b.status_text(0), "")

    def test_the_keyboard_leaves_the_field_and_the_results_in_view(self):
        b = self.browser
        # A keyboard over the page (the visual viewport shrinks), and one that
        # makes the page shorter, at a phone upright and on its side.
        for (width, height, keyboard) in ((360, 640, 300), (844, 390, 200)):
            for over_the_page in (True, False):
                with self.subTest(screen=f"{width}x{height}", keyboard=keyboard, over_the_page=over_the_page):
                    self.open(width, height)
                    self.type_worked_example()
                    if over_the_page:
                        b.js("Object.defineProperty(visualViewport, 'height', {configurable: true, get: () => "
                             "innerHeight - arguments[0]}); visualViewport.dispatchEvent(new Event('resize'))",
                             keyboard)
                    else:
                        self.screen(width, height - keyboard)
                        b.wait_for(f"return innerHeight === {height - keyboard}")
                    self.next_frame()
                    for name in browser.FIELDS:
                        seen = b.js(IN_VIEW)
                        self.assertEqual(seen["focused"], name)
                        self.assertTrue(seen["focusedInView"], name)
                        self.assertEqual(sorted(seen["results"]), sorted(WORKED_EXAMPLE), name)
                        # At these sizes the column captions and unit signs fit as well.
                        self.assertLessEqual(set(CAPTIONS) | set(UNITS), set(seen["shown"]), name)
                        b.type(Keys.ENTER)
                        self.next_frame()
                    # The keyboard goes: everything as before.
                    b.js("delete visualViewport.height; visualViewport.dispatchEvent(new Event('resize'))")
                    self.screen(width, height)
                    b.wait_for(f"return innerHeight === {height}")
                    b.wait_for("return !document.documentElement.classList.contains('keyboard')")

    def test_enter_cycle_filter_tab_and_error_box_on_a_phone(self):
        b = self.browser
        self.open(360, 640)
        # Text from an on-screen keyboard (without keys) passes the filter;
        # Enter goes on.
        try:
            b.insert_text("1.5a-")
        except unittest.SkipTest as reason:  # the keys then, and the rest of the checks
            print(f"keys instead of an on-screen keyboard's text: {reason}")
            b.type("1.5a-")
        self.assertEqual(b.js("return document.activeElement.value"), "1,5")
        b.type(Keys.ENTER)
        self.assertEqual(b.focused(), "Edit_BestandKaufkurs")
        b.type("100")
        self.assertEqual(b.results()["Label_BestandAkteinwert"], "150")
        b.type(Keys.SHIFT + Keys.TAB)
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        b.type("1,5,")  # the field's text was whole selected: typed anew
        self.assertTrue(b.js("return document.getElementById('error-box').open"))
        self.assertEqual(b.js("return document.getElementById('error-message').textContent"),
                         "'1,5,' ist kein gültiger Gleitkommawert.")
        ok = b.js("const r = document.getElementById('error-ok').getBoundingClientRect();"
                  "return [r.left, r.top, r.right, r.bottom, parseFloat(getComputedStyle(arguments[0]).fontSize)]",
                  b.find("#error-message"))
        self.assertGreaterEqual(ok[3] - ok[1], 44)
        self.assertGreaterEqual(ok[2] - ok[0], 44)
        self.assertLessEqual(ok[2], 360)
        self.assertGreaterEqual(ok[4], 16)
        b.tap_at((ok[0] + ok[2]) / 2, (ok[1] + ok[3]) / 2)
        b.wait_for("return !document.getElementById('error-box').open")
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        self.assertEqual(b.js("return document.activeElement.value"), "1,5,")
        self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), 360)


class DesktopTest(unittest.TestCase):
    def test_a_desktop_browser_keeps_the_window(self):
        # No touch, room for the window: its own size, places and fonts.
        b = browser.shared()
        b.open()
        elements = b.js(ELEMENTS)
        window = b.js("const r = document.getElementById('window').getBoundingClientRect();"
                      "return [r.width, r.height]")
        self.assertEqual(window, [417, 200])  # 415 x 198 inside its frame
        left, top = elements["Panel1"]["left"], elements["Panel1"]["top"]
        for field in LAYOUT["input fields in tab order"] + LAYOUT["result fields"]:
            e = elements[field["name"]]
            place = [e["left"] - left, e["top"] - top, e["right"] - e["left"], e["bottom"] - e["top"]]
            self.assertEqual([round(v) for v in place], field["place"], field["name"])
            self.assertEqual(e["font"], 11, field["name"])


if __name__ == "__main__":
    browser.main()

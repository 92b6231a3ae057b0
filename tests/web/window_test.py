#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The web window in a browser, used as a person would: typing the
worked example (the results read from the page and from the pixels of a
screenshot), the Enter cycle and the tab order, the keys the fields drop,
the error box and the return to the field, and the hints; then on a
phone's screen, 360 CSS pixels wide: the window scales to the width with no
horizontal scrolling, a tap enters a field as a click does (caret, no
selection), and the fields ask for the number pad; and in a narrow desktop
window, scaled to fill its width. One browser, German; CTest runs it in
each engine (browser.py).
"""
import json
import os
import tempfile
import time
import unittest

import browser
from browser import BLACK, BLUE, GREEN, RED, Keys

# 100 shares bought at 10, today's price 8, 50 to buy.
WORKED_EXAMPLE = {
    "Label_BestandAkteinwert": ("1000", BLUE),
    "Label_aktWert": ("800", BLUE),
    "Label_aktWertUnterschied": ("-20,00  ", RED),
    "Label_aktWertKurs": ("-200", RED),
    "Label_ZukaufWert": ("400", BLUE),
    "Label_AnzahlNachZukauf": ("150", BLACK),
    "Label_BestNcachZukaufProzent": ("-14,29  ", RED),
    "Label_WertnachZukauf": ("1200", BLUE),
    "Label_NeuDurchschnittkurs": ("9,33    ", BLACK),
}
FACE = (240, 240, 240)

# The hints of the fields, from the window's layout that the desktop tests
# read as well.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window_layout.json"),
          encoding="utf-8") as layout_file:
    LAYOUT = json.load(layout_file)
HINTS = {field["name"]: field["hint"]
         for field in LAYOUT["input fields in tab order"] + LAYOUT["result fields"]}


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


class WindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.shared()

    def setUp(self):
        self.browser.requests()
        self.browser.open()

    def type_worked_example(self):
        for text in ("100", "10", "8", "50"):
            self.browser.type(text, Keys.ENTER)

    def test_the_window_comes_up_empty_with_the_focus_in_the_first_field(self):
        b = self.browser
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        self.assertEqual(set(b.results().values()), {""})
        self.assertEqual(b.status_text(0), "")
        self.assertEqual(b.status_text(1), " V 1.5")
        self.assertEqual(b.title(), "Dizidozivuzude")
        # Everything came with the one file: the page asked for nothing else.
        # (The browser's own pages load chrome: addresses of their own.)
        asked = [a for a in b.requests() if not a.startswith(("data:", "chrome:", "chrome-", "about:"))]
        self.assertLessEqual(set(asked), {b.address})

    def test_worked_example_in_the_page_and_in_the_pixels(self):
        b = self.browser
        self.type_worked_example()
        self.assertEqual(b.results(), {name: text for name, (text, _) in WORKED_EXAMPLE.items()})
        for name, (_, colour) in WORKED_EXAMPLE.items():
            self.assertEqual(b.colour(name), colour, name)

        shot = b.screenshot()
        # The header's sky blue, beside its caption.
        self.assertEqual(distance(shot.getpixel((b.rect("Edit_BestandStueck")[0] + 380, b.rect(
            "Edit_BestandStueck")[1] - 70)), (166, 202, 240)), 0)
        colours = {BLUE, RED, BLACK, GREEN}
        for name, (_, colour) in WORKED_EXAMPLE.items():
            left, top, right, bottom = b.rect(name)
            inked = [shot.getpixel((x, y)) for x in range(left, right) for y in range(top, bottom)
                     if distance(shot.getpixel((x, y)), FACE) > 60]
            self.assertTrue(inked, f"{name}: no text drawn")
            # The glyphs' cores carry the field's colour, and no other design colour.
            nearest = min(inked, key=lambda pixel: distance(pixel, colour))
            self.assertLess(distance(nearest, colour), 40, f"{name}: {nearest} is not {colour}")
            for other in colours - {colour}:
                if other == BLACK or colour == BLACK:
                    continue  # antialiased colours run through dark shades
                self.assertGreater(min(distance(p, other) for p in inked), 60, f"{name} shows {other}")

        # A gain turns the three gain/loss results green.
        b.type(Keys.ENTER, Keys.ENTER, "12")  # today's price 12: entered, the field's text is whole selected
        b.js("document.activeElement.blur()")
        for name in ("Label_aktWertUnterschied", "Label_aktWertKurs", "Label_BestNcachZukaufProzent"):
            self.assertEqual(b.colour(name), GREEN, name)

    def test_enter_cycles_the_fields_and_tab_follows_the_tab_order(self):
        b = self.browser
        b.type("7")
        visited = []
        for _ in range(5):
            b.type(Keys.ENTER)
            visited.append(b.focused())
        self.assertEqual(visited, browser.FIELDS[1:] + browser.FIELDS[:2])
        self.assertEqual(b.js("return document.activeElement.value"), "")
        # Back in the first field, its text is whole selected: the next digit replaces it.
        b.type(Keys.SHIFT + Keys.TAB)
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        self.assertEqual(b.js("const e = document.activeElement; return [e.selectionStart, e.selectionEnd]"), [0, 1])
        b.type(Keys.SHIFT + Keys.TAB)
        self.assertEqual(b.focused(), "Edit_Zukauf")
        b.type(Keys.TAB)
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        b.type("9")
        self.assertEqual(b.js("return document.activeElement.value"), "9")

    def test_the_filter_types_digits_and_separators_only(self):
        b = self.browser
        # A full stop types the comma; letters, blanks and signs type nothing;
        # the caret keys, Delete and the clipboard keys do nothing.
        b.type("1a2 -+.5", Keys.ARROW_LEFT, Keys.HOME, Keys.DELETE, "3")
        b.type(Keys.CONTROL + "a", Keys.CONTROL + "x", Keys.CONTROL + "v", Keys.SHIFT + Keys.INSERT, Keys.ESCAPE)
        self.assertEqual(b.js("return document.activeElement.value"), "12,53")
        b.type(Keys.BACKSPACE, Keys.CONTROL + "h")
        self.assertEqual(b.js("return document.activeElement.value"), "12,")

    def test_keys_typed_before_the_program_has_started_go_through_its_filter(self):
        b = self.browser
        # The page as it is in the moment before its program starts: the
        # program's loader is held back until the test runs it.
        with open(os.environ["DIZI_WEB_PAGE"], encoding="utf-8") as page_file:
            page = page_file.read().replace('id="program-loader"', 'id="held"')
        fields = "return [...arguments[0]].map((name) => document.querySelector(`[data-name=${name}]`).value)"
        with tempfile.TemporaryDirectory() as folder:
            held = os.path.join(folder, "held.html")
            with open(held, "w", encoding="utf-8") as out:
                out.write(page)
            b.get("file://" + held)
            b.next_frame()
            # The window is there, but takes neither a click nor a key yet.
            b.click('[data-name="Edit_aktKurs"]')
            b.type("1a2 -.5", Keys.ENTER, "3")
            self.assertEqual(b.js(fields, browser.FIELDS), ["", "", "", ""])
            b.js("const loader = document.createElement('script');"
                 "loader.textContent = document.getElementById('held').textContent;"
                 "document.body.append(loader)")
            b.wait_for("return !document.getElementById('window').inert")
            # What was typed went to the first field, filtered, Enter on to the next.
            self.assertEqual(b.js(fields, browser.FIELDS), ["12,5", "3", "", ""])
            self.assertEqual(b.focused(), "Edit_BestandKaufkurs")

    def test_a_browser_without_webassembly_says_so_instead_of_a_dead_window(self):
        b = self.browser
        # As in Safari's Lockdown Mode: the page's scripts run, WebAssembly is not there.
        with open(os.environ["DIZI_WEB_PAGE"], encoding="utf-8") as page_file:
            page = page_file.read().replace("<head>", "<head><script>delete window.WebAssembly;</script>", 1)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "no-wasm.html")
            with open(path, "w", encoding="utf-8") as out:
                out.write(page)
            b.get("file://" + path)
            b.wait_for("return document.getElementById('error-box').open")
            self.assertEqual(b.js("return document.getElementById('error-caption').textContent"), "Dizidozivuzude")
            self.assertEqual(b.js("return document.getElementById('error-message').textContent"),
                             "Dieser Browser kann das Programm nicht ausführen: "
                             "WebAssembly fehlt, ist abgeschaltet oder zu alt.")
            self.assertTrue(b.js("return document.getElementById('window').hidden"))

    def test_error_box_then_back_to_the_field_and_on(self):
        b = self.browser
        b.type(Keys.ENTER, "100", Keys.SHIFT + Keys.TAB)
        b.type("1,5,")
        self.assertTrue(b.js("return document.getElementById('error-box').open"))
        self.assertEqual(b.js("return document.getElementById('error-caption').textContent"), "Dizidozivuzude")
        self.assertEqual(b.js("return document.getElementById('error-message').textContent"),
                         "'1,5,' ist kein gültiger Gleitkommawert.")
        # The window takes no input while the box is open.
        self.assertTrue(b.js("return document.querySelector('#window input:focus') === null"))
        b.type(Keys.ENTER)
        # The box's close event, which gives the field back its caret, comes
        # in a task of its own (a person's next key comes later than that).
        b.next_frame()
        self.assertFalse(b.js("return document.getElementById('error-box').open"))
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        self.assertEqual(b.js("return document.activeElement.value"), "1,5,")
        b.type(Keys.BACKSPACE)
        self.assertEqual(b.js("return document.activeElement.value"), "1,5")
        self.assertFalse(b.js("return document.getElementById('error-box').open"))
        self.assertEqual(b.results()["Label_BestandAkteinwert"], "150")

    def test_a_field_holds_at_most_five_thousand_characters(self):
        b = self.browser
        # Text that arrives at once, as from an on-screen keyboard, goes
        # through the filter character by character and stops at the limit.
        b.js("document.execCommand('insertText', false, '1'.repeat(6000))")
        self.assertEqual(b.js("return document.activeElement.value.length"), 5000)
        self.assertEqual(b.js("return document.activeElement.maxLength"), 5000)
        b.type(Keys.BACKSPACE, "2", "3")
        self.assertEqual(b.js("return document.activeElement.value.slice(-2)"), "12")
        self.assertFalse(b.js("return document.getElementById('error-box').open"))

    def test_a_long_message_scrolls_with_ok_in_reach(self):
        b = self.browser
        # A pasted text is quoted whole; the box keeps OK inside the page.
        b.type(Keys.ENTER, "100", Keys.SHIFT + Keys.TAB)
        b.js("const e = document.activeElement; e.value = '9'.repeat(3000) + 'x';"
             "e.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}))")
        self.assertTrue(b.js("return document.getElementById('error-box').open"))
        ok = b.js("const r = document.getElementById('error-ok').getBoundingClientRect();"
                  "return r.bottom <= innerHeight && r.right <= innerWidth")
        self.assertTrue(ok)
        self.assertTrue(b.js("const m = document.getElementById('error-message');"
                             "return m.scrollHeight > m.clientHeight && m.textContent.endsWith(\"x' ist kein "
                             "gültiger Gleitkommawert.\")"))
        b.click("#error-ok")
        self.assertEqual(b.focused(), "Edit_BestandStueck")

    def test_hints_in_the_status_bar_and_as_tooltip(self):
        b = self.browser
        b.hover("Label_NeuDurchschnittkurs")
        self.assertEqual(b.status_text(0), "durchschittlicher Aktienkurs nach Zukauf")
        self.assertTrue(b.js("return document.getElementById('tooltip').hidden"))
        b.wait_for("return !document.getElementById('tooltip').hidden", timeout=2)
        self.assertEqual(b.js("return document.getElementById('tooltip').textContent"),
                         "durchschittlicher Aktienkurs nach Zukauf")
        # It hides by itself, some 2.5 seconds later.
        shown = time.monotonic()
        b.wait_for("return document.getElementById('tooltip').hidden", timeout=5)
        self.assertGreater(time.monotonic() - shown, 1.5)
        # Every field shows its own hint, whichever was shown before.
        for name, hint in HINTS.items():
            with self.subTest(field=name):
                b.hover(name)
                self.assertEqual(b.status_text(0), hint)
        # The unit sign beside a field has no hint; the field has.
        b.hover("Edit_BestandStueck", 40, 0)  # over "stk"
        self.assertEqual(b.status_text(0), "")
        b.hover("Edit_BestandStueck")
        self.assertEqual(b.status_text(0), "Anzahl des Aktienbestandes")
        # Typing elsewhere leaves the hint of the field under the pointer.
        b.type(Keys.ENTER, "5")
        self.assertEqual(b.status_text(0), "Anzahl des Aktienbestandes")


class NarrowWindowTest(unittest.TestCase):
    """A desktop browser's window a little narrower than the window with
    its margins (narrower still, the phone layout takes over): the window
    is scaled to fill the width, measured once the scaled window needs no
    scroll bar (Firefox's classic scroll bars take 12 pixels)."""

    @classmethod
    def setUpClass(cls):
        cls.browser = browser.shared()

    @classmethod
    def tearDownClass(cls):
        cls.browser.resize(800, 500)

    def test_the_window_fills_a_narrow_window(self):
        b = self.browser
        b.resize(433, 500)
        b.open()
        self.assertEqual(b.js("return document.documentElement.clientWidth"), 433, "a scroll bar is left")
        self.assertEqual(b.js("return getComputedStyle(document.documentElement).getPropertyValue('--phone')"
                              ".trim()"), "", "the phone layout")
        # The window (415 pixels, its frame 2 and a margin of 8 on either
        # side) fills the width.
        zoom = float(b.js("return getComputedStyle(document.getElementById('window')).zoom"))
        self.assertAlmostEqual(zoom, 433 / (415 + 2 + 16), delta=0.001)
        self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), 433)


class PhoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.shared()

    def setUp(self):
        self.browser.emulate(360, 740, scale=2, touch=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.resize(800, 500)

    def test_the_window_fits_the_width_and_taps_work(self):
        b = self.browser
        b.open()
        self.assertEqual(b.js("return innerWidth"), 360)
        self.assertLessEqual(b.js("return document.documentElement.scrollWidth"), 360)
        left, _, right, _ = b.js("const r = document.getElementById('window').getBoundingClientRect();"
                                 "return [r.left, r.top, r.right, r.bottom]")
        self.assertGreaterEqual(left, 0)
        self.assertLessEqual(right, 360)
        self.assertGreater(right - left, 300)  # scaled to the width, not shrunk to a stamp

        b.type("12")
        b.tap("Edit_aktKurs")
        self.assertEqual(b.focused(), "Edit_aktKurs")
        b.tap("Edit_BestandStueck")
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        # Entered by a tap, the field places the caret and selects nothing.
        self.assertEqual(b.js("const e = document.activeElement; return e.selectionEnd - e.selectionStart"), 0)
        self.assertEqual(b.js("return [...document.querySelectorAll('#window input')]"
                              ".map(e => e.inputMode)"), ["decimal"] * 4)

    def test_an_on_screen_keyboards_text_passes_the_filter(self):
        b = self.browser
        b.open()
        # An on-screen keyboard's text, which comes without keys, passes the
        # filter too and is recalculated.
        b.type("12")
        b.tap("Edit_BestandKaufkurs")
        b.insert_text("1.5a-")
        self.assertEqual(b.js("return document.activeElement.value"), "1,5")
        self.assertEqual(b.results()["Label_BestandAkteinwert"], "18")


if __name__ == "__main__":
    browser.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page on a phone's screen, 360 CSS pixels wide: the window scales to
the width with no horizontal scrolling, a tap enters a field as a click
does (caret, no selection), and the fields ask for the number pad.
"""
import unittest

import browser


class PhoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.Browser(language="de")
        cls.cdp = cls.browser.driver.execute_cdp_cmd
        cls.cdp("Emulation.setDeviceMetricsOverride",
                {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True})
        cls.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def tap(self, name):
        left, top, right, bottom = self.browser.rect(name)
        point = {"x": (left + right) / 2, "y": (top + bottom) / 2}
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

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
        self.tap("Edit_aktKurs")
        self.assertEqual(b.focused(), "Edit_aktKurs")
        self.tap("Edit_BestandStueck")
        self.assertEqual(b.focused(), "Edit_BestandStueck")
        # Entered by a tap, the field places the caret and selects nothing.
        self.assertEqual(b.js("const e = document.activeElement; return e.selectionEnd - e.selectionStart"), 0)
        self.assertEqual(b.js("return [...document.querySelectorAll('#window input')]"
                              ".map(e => e.inputMode)"), ["decimal"] * 4)


if __name__ == "__main__":
    browser.main()

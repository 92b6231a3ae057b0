#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The decimal separator follows the browser's language, as the desktop's
follows the locale: German types and shows the comma, English the full
stop; both the full stop and the comma key type it.
"""
import unittest

from selenium.webdriver.common.keys import Keys

import browser


class SeparatorTest(unittest.TestCase):
    def test_separator_by_language(self):
        for language, separator in (("de", ","), ("en-US", ".")):
            with self.subTest(language):
                b = browser.Browser(language=language)
                try:
                    b.open()
                    b.type("2.5", Keys.ENTER, "3,")
                    self.assertEqual(b.js("return document.querySelectorAll('#window input')[0].value"),
                                     f"2{separator}5")
                    self.assertEqual(b.js("return document.activeElement.value"), f"3{separator}")
                    self.assertEqual(b.results()["Label_BestandAkteinwert"], f"7{separator}5")
                finally:
                    b.quit()


if __name__ == "__main__":
    browser.main()

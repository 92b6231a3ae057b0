#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The decimal separator follows the browser's language, as the desktop's
follows the locale: English types and shows the full stop (German, the
comma, is the other tests' language); both the full stop and the comma key
type it.
"""
import unittest

import browser

from selenium.webdriver.common.keys import Keys



class SeparatorTest(unittest.TestCase):
    def test_english_types_and_shows_the_full_stop(self):
        b = browser.Browser(language="en-US")
        try:
            b.open()
            b.type("2.5", Keys.ENTER, "3,")
            self.assertEqual(b.js("return document.querySelectorAll('#window input')[0].value"), "2.5")
            self.assertEqual(b.js("return document.activeElement.value"), "3.")
            self.assertEqual(b.results()["Label_BestandAkteinwert"], "7.5")
        finally:
            b.quit()


if __name__ == "__main__":
    browser.main()

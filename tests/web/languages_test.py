#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The decimal separator follows the browser's language, as the desktop's
follows the locale: English types and shows the full stop (German, the
comma, is the other tests' language); both the full stop and the comma key
type it. A language tag that names no language (WebKitGTK under the C
locale reports "C") counts as the browser's default language, whose
separator the page then shows.
"""
import unittest

import browser
from browser import Keys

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

    def test_a_language_that_is_none_is_the_default(self):
        b = browser.Browser(language="C")
        try:
            b.open()
            language = b.js("return navigator.language")
            print(f"{b.name} under C: navigator.language {language!r}")
            default = b.js("return new Intl.NumberFormat().formatToParts(1.5).find(p => p.type === 'decimal').value")
            self.assertEqual(b.js("return Page.decimalSymbol()"), default)
            b.type("2.5")
            self.assertEqual(b.js("return document.activeElement.value"), "2" + default + "5")
        finally:
            b.quit()


if __name__ == "__main__":
    browser.main()

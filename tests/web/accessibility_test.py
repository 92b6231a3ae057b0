#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""axe-core, run in the page: no serious or critical violation, on the empty
window, with the worked example's results and with the error box open.

The design's colours are kept as they are, though two of them fall short
of the contrast that axe asks for normal text: the loss red (255, 0, 0) on
the window's face, and the white header caption on sky blue (the
program's name, a logotype). Those two, and only on those elements, are
reported and allowed; any other contrast fault fails.

Environment: DIZI_AXE (axe.min.js from the npm package axe-core).
"""
import json
import os
import re
import unittest

import browser
from browser import Keys


AXE = os.environ.get("DIZI_AXE", "")
# Design colours whose contrast is the design's, by the element that shows
# them: the header caption (a span in the panel), the results in loss red.
ALLOWED_CONTRAST = {"#ffffff": "span", "#ff0000": "output"}


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(AXE, encoding="utf-8") as source:
            cls.axe = source.read()
        cls.browser = browser.Browser(language="de")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def violations(self):
        b = self.browser
        b.js(self.axe)
        results = b.js("return axe.run(document, {resultTypes: ['violations']}).then(r => r.violations, e => String(e))")
        self.assertIsInstance(results, list, results)
        serious = []
        for violation in results:
            if violation["impact"] not in ("serious", "critical"):
                continue
            nodes = violation["nodes"]
            if violation["id"] == "color-contrast":
                nodes = [n for n in nodes
                         if ALLOWED_CONTRAST.get(n["any"][0]["data"]["fgColor"]) != re.match(r"<(\w+)", n["html"])[1]]
                for node in violation["nodes"]:
                    print("design contrast kept:", node["target"], node["any"][0]["data"]["contrastRatio"])
            if nodes:
                serious.append({"id": violation["id"], "help": violation["help"],
                                "targets": [n["target"] for n in nodes]})
        return serious

    def test_no_serious_violation(self):
        b = self.browser
        b.open()
        self.assertEqual(self.violations(), [], "empty window")
        for text in ("100", "10", "8", "50"):
            b.type(text, Keys.ENTER)
        self.assertEqual(self.violations(), [], "worked example")
        b.type("1,5,")
        self.assertTrue(b.js("return document.getElementById('error-box').open"))
        self.assertEqual(self.violations(), [], "error box")

    def test_fields_are_named_by_their_hints(self):
        b = self.browser
        b.open()
        names = b.js("return [...document.querySelectorAll('#window input')].map(e => e.getAttribute('aria-label'))")
        self.assertEqual(names, [browser.HINTS[f] for f in browser.FIELDS])

    def test_the_results_are_in_the_accessibility_tree(self):
        b = self.browser
        b.open()
        # The results are in the accessibility tree under their hints, with their figures.
        b.type("4", Keys.ENTER, "2")
        # (Chromium's accessibility tree, through its DevTools protocol.)
        tree = b.cdp("Accessibility.getFullAXTree")["nodes"]
        named = {n.get("name", {}).get("value"): n for n in tree if not n.get("ignored")}
        self.assertIn("Einkaufswert des Bestandes", named)
        node = named["Einkaufswert des Bestandes"]
        texts = [n.get("name", {}).get("value") for n in tree if n.get("parentId") == node["nodeId"]]
        self.assertIn("8", texts, json.dumps(node)[:300])


if __name__ == "__main__":
    browser.require_tools()
    if not os.path.isfile(AXE):
        browser.skip("axe-core is missing (npm package axe-core; scripts/web-check.sh installs it with npm)")
    browser.main()

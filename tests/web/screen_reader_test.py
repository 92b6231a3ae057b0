#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds in the page: Chromium's own accessibility tree
(Accessibility.getFullAXTree, through the DevTools protocol).

  * after the worked example (100 shares bought at 10, today 8, buying 50)
    each result is named by its hint and reads its figure as its text;
  * the window is named by its caption, the header's caption can be read,
    the status bar is a status bar whose " V 1.5" can be read, and the
    bevels and the header's picture are not in the tree;
  * nothing is a live region that speaks on every keystroke;
  * the error box is a dialog named "Dizidozivuzude" that reads its message,
    with its OK button.

Environment: DIZI_WEB_PAGE (the built page).
"""
import unittest

import browser
from browser import Keys

# The nine results after the worked example: hint, and the figure a reader
# gets (the caption without the blanks that pad some of them).
WORKED_EXAMPLE = [
    ("Einkaufswert des Bestandes", "1000"),
    ("aktueller Stand des Bestandes", "800"),
    ("aktueller Gewinn/Verlust in Prozent", "-20,00"),
    ("Zukaufwert der Aktien", "400"),
    ("aktueller Gewinn/Verlust in Euro", "-200"),
    ("Anzahl der Aktien nach Neukauf", "150"),
    ("Bestand nach Zukauf", "1200"),
    ("Gewinn/Verlust nach Zukauf", "-14,29"),
    ("durchschittlicher Aktienkurs nach Zukauf", "9,33"),
]


class Node:
    """One node of the tree that a screen reader gets, ignored ones left out."""

    def __init__(self, raw, children):
        self.role = raw["role"]["value"]
        self.name = raw.get("name", {}).get("value", "")
        self.description = raw.get("description", {}).get("value", "")
        self.properties = {p["name"]: p["value"].get("value") for p in raw.get("properties", [])}
        self.children = children

    def walk(self):
        yield self
        for child in self.children:
            yield from child.walk()

    def text(self):
        """What the node reads as its content: its static texts, joined."""
        return "".join(n.name for n in self.walk() if n.role == "StaticText" and n is not self)

    def lines(self, depth=0):
        yield f"{'  ' * depth}[{self.role}] {self.name!r}"
        for child in self.children:
            yield from child.lines(depth + 1)


def tree(b):
    raw = b.cdp("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in raw}

    def build(node):
        children = []
        for child in node.get("childIds", []):
            built = build(by_id[child])
            children.extend(built)
        if node.get("ignored"):
            return children
        return [Node(node, children)]
    return build(raw[0])[0]


class ScreenReaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = browser.Browser(language="de")

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def setUp(self):
        self.browser.open()

    def test_results_are_named_by_their_hints_and_read_their_figures(self):
        b = self.browser
        b.type("100", Keys.TAB, "10", Keys.ENTER, "8", Keys.TAB, "50")
        root = tree(b)
        shown = "\n".join(root.lines())
        for hint, figure in WORKED_EXAMPLE:
            with self.subTest(hint=hint):
                found = [n for n in root.walk() if n.name == hint and n.role != "StaticText"]
                self.assertEqual(len(found), 1, shown)
                self.assertEqual(found[0].text().strip(), figure, shown)
        print("\n".join(line for line in root.lines() if "InlineTextBox" not in line))

    def test_window_header_and_status_bar_without_decorations(self):
        root = tree(self.browser)
        shown = "\n".join(root.lines())
        windows = [n for n in root.walk() if n.role == "main"]
        self.assertEqual(len(windows), 1, shown)
        self.assertTrue(windows[0].name.startswith("Tarvanel Freeware "), shown)
        texts = [n.name.strip() for n in windows[0].walk() if n.role == "StaticText"]
        self.assertIn("Dizidozivuzude", texts, shown)
        bars = [n for n in root.walk() if n.role == "status" and n.name == ""]
        self.assertEqual(len(bars), 1, shown)
        self.assertEqual(bars[0].text().strip(), "V 1.5", shown)
        self.assertFalse([n for n in root.walk() if n.role in ("image", "img", "separator")], shown)
        # Nothing speaks unasked: no part of the window is a live region.
        live = [(n.role, n.name, n.properties.get("live")) for n in windows[0].walk()
                if n.properties.get("live") not in (None, "off")]
        self.assertEqual(live, [])

    def test_the_error_box_is_a_dialog_that_reads_its_message(self):
        b = self.browser
        # With a purchase price, "1,5," as the number of shares is no number.
        b.type(Keys.ENTER, "100", Keys.SHIFT + Keys.TAB)
        b.type("1,5,")
        self.assertTrue(b.js("return document.getElementById('error-box').open"))
        root = tree(b)
        shown = "\n".join(root.lines())
        dialogs = [n for n in root.walk() if n.role in ("dialog", "alertdialog")]
        self.assertEqual(len(dialogs), 1, shown)
        self.assertEqual(dialogs[0].name, "Dizidozivuzude")
        self.assertEqual(dialogs[0].description, "'1,5,' ist kein gültiger Gleitkommawert.")
        self.assertEqual([n.name for n in dialogs[0].walk() if n.role == "button"], ["OK"], shown)
        b.type(Keys.ENTER)


if __name__ == "__main__":
    browser.main()

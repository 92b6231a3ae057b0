#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes the web page's two pictures in headless Chromium, with the worked
example typed (100 shares bought at 10, today's price 8, 50 to buy):
docs/web-desktop.png (a desktop browser's page, 800 x 400) and
docs/web-phone.png (a phone's screen, 360 x 640 CSS pixels at twice the
density). scripts/screenshots-web.sh builds the page and runs this.

Usage: screenshots-web.py <dizidozivuzude.html> <docs folder>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
import browser  # noqa: E402
from browser import Keys  # noqa: E402


def photograph(path, metrics=None):
    b = browser.Browser(language="de", width=800, height=400)
    try:
        if metrics:
            b.emulate(*metrics, touch=False)
        b.open()
        b.type("100", Keys.ENTER, "10", Keys.ENTER, "8", Keys.ENTER, "50")
        # The caret blinks: a picture taken between two blinks shows none.
        b.js("document.activeElement.style.caretColor = 'transparent'")
        b.screenshot().save(path)
    finally:
        b.quit()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    os.environ["DIZI_WEB_PAGE"] = sys.argv[1]
    browser.require_tools()
    photograph(os.path.join(sys.argv[2], "web-desktop.png"))
    photograph(os.path.join(sys.argv[2], "web-phone.png"), (360, 640, 2))


if __name__ == "__main__":
    main()

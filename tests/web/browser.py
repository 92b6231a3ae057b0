# SPDX-License-Identifier: MIT
"""Debian's headless Chromium, driven by Selenium through chromedriver, with
the page of the web program open: what the browser tests share.

Environment: DIZI_WEB_PAGE (the built page, dizidozivuzude.html).
A test whose tools are missing exits with 77 (skipped), naming them: on
importing this module, before anything imports Selenium.
"""
import io
import os
import shutil
import sys
import tempfile
import unittest

SKIPPED = 77
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The window's four fields, in tab order, and its nine results, by name.
FIELDS = ["Edit_BestandStueck", "Edit_BestandKaufkurs", "Edit_aktKurs", "Edit_Zukauf"]
HINTS = {
    "Edit_BestandStueck": "Anzahl des Aktienbestandes",
    "Edit_BestandKaufkurs": "Kaufkurs des Aktienbestandes",
    "Edit_aktKurs": "aktueller Kaufkurs",
    "Edit_Zukauf": "Anzahl der neu zu kaufenden Aktien",
    "Label_BestandAkteinwert": "Einkaufswert des Bestandes",
    "Label_aktWert": "aktueller Stand des Bestandes",
    "Label_aktWertUnterschied": "aktueller Gewinn/Verlust in Prozent",
    "Label_aktWertKurs": "aktueller Gewinn/Verlust in Euro",
    "Label_ZukaufWert": "Zukaufwert der Aktien",
    "Label_AnzahlNachZukauf": "Anzahl der Aktien nach Neukauf",
    "Label_BestNcachZukaufProzent": "Gewinn/Verlust nach Zukauf",
    "Label_WertnachZukauf": "Bestand nach Zukauf",
    "Label_NeuDurchschnittkurs": "durchschittlicher Aktienkurs nach Zukauf",
}

BLUE, GREEN, RED, BLACK = (0, 0, 255), (0, 128, 0), (255, 0, 0), (0, 0, 0)


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIPPED)


def require_tools():
    """Selenium, Chromium and chromedriver, or the test is skipped."""
    for program, package in ((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver")):
        if not os.access(program, os.X_OK):
            skip(f"{program} is missing (package {package}; scripts/install-deps.sh web installs it)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("Selenium is missing (package python3-selenium; scripts/install-deps.sh web installs it)")


def page_address():
    page = os.environ.get("DIZI_WEB_PAGE", "")
    if not os.path.isfile(page):
        sys.exit(f"DIZI_WEB_PAGE does not name the built page: {page!r}")
    return "file://" + os.path.abspath(page)


def chromium_options(language="de", width=800, height=500, profile=None):
    from selenium import webdriver
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    # Headless, sandbox-free (tests run as root), and quiet: no network of
    # its own, no first-run pages, a profile of its own each time.
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-extensions", "--hide-scrollbars", "--force-device-scale-factor=1",
                     f"--user-data-dir={profile}", f"--window-size={width},{height}", f"--lang={language}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    # The browser's network log, for the addresses the page asks for.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return options


class Browser:
    """One Chromium with a fresh profile; the page is opened anew by open()."""

    def __init__(self, language="de", width=800, height=500):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="dizi-chromium-")
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER),
                                       options=chromium_options(language, width, height, self.profile))
        self.address = page_address()

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self):
        self.driver.get(self.address)
        # The program has started when the window shows.
        self.wait_for("return !document.getElementById('window').hidden")

    def requests(self):
        """The addresses the browser asked for since the last call."""
        import json
        messages = (json.loads(entry["message"])["message"] for entry in self.driver.get_log("performance"))
        return [m["params"]["request"]["url"] for m in messages if m["method"] == "Network.requestWillBeSent"]

    def wait_for(self, script, timeout=5):
        from selenium.webdriver.support.ui import WebDriverWait
        WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(lambda d: d.execute_script(script))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def element(self, name):
        """A control's element by its component name."""
        return self.js("return [...document.querySelectorAll('[data-control]')]"
                       ".find(e => e.getAttribute('aria-label') === arguments[0]) || null", HINTS[name])

    def focused(self):
        """The component name of the focused field, or None."""
        label = self.js("return document.activeElement.getAttribute('aria-label')")
        return next((name for name, hint in HINTS.items() if hint == label), None)

    def type(self, *keys):
        """Keys into the focused element, as a person types them; a modifier
        (Keys.SHIFT + Keys.TAB) is held down to the end of its string."""
        for key in keys:
            self.driver.switch_to.active_element.send_keys(key)

    def results(self):
        return {name: self.js("return arguments[0].textContent", self.element(name))
                for name in HINTS if name.startswith("Label_")}

    def colour(self, name):
        css = self.js("return getComputedStyle(arguments[0]).color", self.element(name))
        return tuple(int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])

    def screenshot(self):
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def rect(self, name):
        r = self.js("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]",
                    self.element(name))
        return tuple(round(v) for v in r)

    def status_text(self, panel=0):
        return self.js("return document.querySelector('.statusbar').children[arguments[0]].textContent", panel)


def main():
    """Runs the tests of the calling module, or skips without the tools."""
    require_tools()
    unittest.main(module="__main__", verbosity=2)


require_tools()

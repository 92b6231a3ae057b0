# SPDX-License-Identifier: MIT
"""The page of the web program open in a browser: what the browser tests
share. Each test is written once, against Browser below, and CTest runs it
in each of the three engines (engines.py): Chromium, Firefox ESR and
WebKitGTK, named by DIZI_WEB_ENGINE (chromium unless given).

Environment: DIZI_WEB_PAGE (the built page, dizidozivuzude.html),
DIZI_WEB_ENGINE, DIZI_NPM_MODULES (the npm packages, for Firefox).
A test whose engine's tools are missing exits with 77 (skipped), naming
them (main() or require_tools()). A check that needs what an engine lacks
(a phone's screen, touch, the DevTools protocol) is skipped there by
unittest, naming the engine: Browser.emulate(), tap(), insert_text(),
cdp() raise unittest.SkipTest.

In a test: b = Browser(language="de"); b.open(); b.type("100", Keys.ENTER);
b.results(); b.js("return ...", b.element(name)); b.hover(name) ...
A new test is NAME_test.py beside this file, ending in browser.main(), and
dizi_web_test(NAME) in CMakeLists.txt (with ENGINES chromium where only
Chromium has the means for all of it).
"""
import atexit
import io
import json
import os
import sys
import time
import unittest

import engines

SKIPPED = 77
ENGINE = os.environ.get("DIZI_WEB_ENGINE", "chromium")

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


class Keys:
    """WebDriver's key codes, which every engine's driver takes. A modifier
    in a string given to Browser.type() is held down to the end of the
    string (Keys.SHIFT + Keys.TAB), as in WebDriver's Element Send Keys."""
    NULL = "\ue000"
    BACKSPACE = "\ue003"
    TAB = "\ue004"
    ENTER = "\ue007"
    SHIFT = "\ue008"
    CONTROL = "\ue009"
    ALT = "\ue00a"
    ESCAPE = "\ue00c"
    SPACE = "\ue00d"
    PAGE_UP = "\ue00e"
    PAGE_DOWN = "\ue00f"
    END = "\ue010"
    HOME = "\ue011"
    ARROW_LEFT = "\ue012"
    ARROW_UP = "\ue013"
    ARROW_RIGHT = "\ue014"
    ARROW_DOWN = "\ue015"
    INSERT = "\ue016"
    DELETE = "\ue017"
    META = "\ue03d"


MODIFIERS = {Keys.SHIFT, Keys.CONTROL, Keys.ALT, Keys.META}


def key_actions(text):
    """The key-downs and key-ups that type text: each key pressed and let
    go, a modifier held (pressed again: let go) to the end; NULL lets go of
    every modifier held."""
    actions, held = [], []
    for key in text:
        if key == Keys.NULL:
            actions += [("up", k) for k in reversed(held)]
            held = []
        elif key in MODIFIERS:
            if key in held:
                held.remove(key)
                actions.append(("up", key))
            else:
                held.append(key)
                actions.append(("down", key))
        else:
            actions += [("down", key), ("up", key)]
    return actions + [("up", k) for k in reversed(held)]


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIPPED)


def require_tools(engine=ENGINE):
    """The engine and its driver, or the test is skipped (77), naming them."""
    lacking = engines.missing(engine)
    if lacking:
        skip(f"{engine}: not installed: " + ", ".join(f"{tool} ({how})" for tool, how in lacking)
             + "; scripts/install-deps.sh web installs the packages")


def page_address():
    page = os.environ.get("DIZI_WEB_PAGE", "")
    if not os.path.isfile(page):
        sys.exit(f"DIZI_WEB_PAGE does not name the built page: {page!r}")
    return "file://" + os.path.abspath(page)


class Element:
    """A control of the page, found anew in the page each time a script is
    given it (Browser.js resolves it to the element)."""

    def __init__(self, selector):
        self.selector = selector


def control_selector(name):
    hint = HINTS[name].replace("\\", "\\\\").replace('"', '\\"')
    return f'[data-control][aria-label="{hint}"]'


# Runs a test's script: elements given as Element found in the page, the
# value returned (or that a returned promise settles to) sent back as JSON,
# the same in each engine.
SCRIPT = ("""const found = (a) => Array.isArray(a) ? a.map(found)
  : a && typeof a === 'object' && '__diziElement' in a ? document.querySelector(a.__diziElement) : a;
const args = [...arguments].map(found);
return Promise.resolve((function () {
""", """
}).apply(window, args)).then((value) => JSON.stringify(value === undefined ? null : value));""")


class Browser:
    """The page in one engine (DIZI_WEB_ENGINE), with a fresh profile;
    open() opens the page anew."""

    def __init__(self, language="de", width=800, height=500, engine=ENGINE):
        self.engine = engine
        self.driver = engines.start(engine, language, width, height)
        self.name = self.driver.name
        self.address = page_address()

    def quit(self):
        self.driver.quit()

    def open(self, address=None):
        self.driver.get(address or self.address)
        # The program has started when the window takes input.
        self.wait_for("return !document.getElementById('window').inert")

    def get(self, address):
        """Another page (about:blank, a static copy); nothing is awaited."""
        self.driver.get(address)

    def js(self, script, *args):
        """Runs script as a function's body; arguments are JSON values or
        Elements (self.element(), also in lists); returns a JSON value."""
        def marked(a):  # an Element, also in a list, as the script finds it
            return {"__diziElement": a.selector} if isinstance(a, Element) else (
                [marked(v) for v in a] if isinstance(a, (list, tuple)) else a)
        return json.loads(self.driver.js(SCRIPT[0] + script + SCRIPT[1], [marked(a) for a in args]))

    def wait_for(self, script, timeout=5):
        deadline = time.monotonic() + timeout
        while not self.js(script):
            if time.monotonic() > deadline:
                raise AssertionError(f"{self.name}: timed out after {timeout} s waiting for: {script}")
            time.sleep(0.02)

    def requests(self):
        """The addresses the page asked for since the last call: those the
        engine saw, and those of the page's own Resource Timing."""
        asked = self.driver.requests()
        try:
            asked += self.js("return performance.getEntriesByType('resource').map((e) => e.name)")
        except Exception:  # no page yet
            pass
        return asked

    def title(self):
        return self.js("return document.title")

    def element(self, name):
        """A control by its component name."""
        return Element(control_selector(name))

    def find(self, selector):
        """An element by a CSS selector, for a script."""
        return Element(selector)

    def next_frame(self):
        """Returns once the page has drawn the next frame but one: the
        browser reports a changed viewport with the next frame."""
        self.js("return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))")

    def focused(self):
        """The component name of the focused field, or None."""
        label = self.js("return document.activeElement.getAttribute('aria-label')")
        return next((name for name, hint in HINTS.items() if hint == label), None)

    def type(self, *keys):
        """Keys into the focused element, as a person types them; a modifier
        (Keys.SHIFT + Keys.TAB) is held down to the end of its string."""
        actions = [action for text in keys for action in key_actions(text)]
        if actions:
            self.driver.keys(actions)

    def centre(self, target):
        """The centre of an element (an Element, a name or a CSS selector)."""
        selector = target.selector if isinstance(target, Element) else (
            control_selector(target) if target in HINTS else target)
        return self.js("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2]", selector)

    def hover(self, target, dx=0, dy=0):
        """The mouse over an element's centre, or dx, dy CSS pixels beside it."""
        x, y = self.centre(target)
        self.driver.pointer(x + dx, y + dy)

    def click(self, target):
        """A click of the mouse on an element's centre."""
        x, y = self.centre(target)
        self.driver.pointer(x, y, press=True)

    def results(self):
        return {name: self.js("return arguments[0].textContent", self.element(name))
                for name in HINTS if name.startswith("Label_")}

    def colour(self, name):
        css = self.js("return getComputedStyle(arguments[0]).color", self.element(name))
        return tuple(int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])

    def screenshot(self):
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.screenshot())).convert("RGB")

    def rect(self, name):
        r = self.js("const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]",
                    self.element(name))
        return tuple(round(v) for v in r)

    def status_text(self, panel=0):
        return self.js("return document.querySelector('.statusbar').children[arguments[0]].textContent", panel)

    def resize(self, width, height):
        """The viewport of a desktop browser's window, in CSS pixels."""
        self.driver.resize(width, height)

    # What not every engine can do: the check is skipped there.
    def emulate(self, width, height, scale=2, touch=True):
        """A phone's screen: width x height CSS pixels at scale device pixels each."""
        self._optional(self.driver.emulate, width, height, scale, touch)

    def tap(self, target):
        """A finger's tap on an element's centre (an Element, a name or a
        CSS selector)."""
        self.tap_at(*self.centre(target))

    def tap_at(self, x, y):
        self._optional(self.driver.tap, x, y)

    def insert_text(self, text):
        """Text as an input method or an on-screen keyboard sends it, without keys."""
        self._optional(self.driver.insert_text, text)

    def cdp(self, method, params=None):
        return self._optional(self.driver.cdp, method, params or {})

    @staticmethod
    def _optional(call, *args):
        try:
            return call(*args)
        except engines.Unsupported as reason:
            raise unittest.SkipTest(str(reason))


_shared = None


def shared():
    """One browser (German) for the tests of a module that do not need one
    of their own: started at the first call, ended as the test ends."""
    global _shared
    if _shared is None:
        _shared = Browser(language="de")
        atexit.register(_shared.quit)
    return _shared


class _Checks:
    """Counts the checks (assert calls, not those that they make in turn)
    that the tests made and that held, for the closing line."""
    made = held = depth = 0

    @classmethod
    def count(cls, method):
        def check(*args, **kwargs):
            cls.depth += 1
            try:
                result = method(*args, **kwargs)
                if cls.depth == 1:
                    cls.held += 1
                return result
            finally:
                if cls.depth == 1:
                    cls.made += 1
                cls.depth -= 1
        return check

    @classmethod
    def install(cls):
        for name in dir(unittest.TestCase):
            if name.startswith("assert") and not name.endswith("_") and "Raises" not in name \
                    and "Warns" not in name and "Logs" not in name:
                setattr(unittest.TestCase, name, cls.count(getattr(unittest.TestCase, name)))


def main():
    """Runs the tests of the calling module in DIZI_WEB_ENGINE, or skips
    without its tools; ends with the checks that held."""
    require_tools()
    print(f"engine: {ENGINE}")
    _Checks.install()
    program = unittest.main(module="__main__", verbosity=2, exit=False)
    result = program.result
    def tests(outcomes):  # a test whose subtests failed or were skipped counts once
        return {getattr(test, "test_case", test).id() for test, _ in outcomes}
    failed = len(tests(result.failures) | tests(result.errors))
    skipped = len(tests(result.skipped) - tests(result.failures) - tests(result.errors))
    print(f"{ENGINE}: {_Checks.held} of {_Checks.made} checks held; tests: "
          f"{result.testsRun - failed - skipped} held, {skipped} skipped, {failed} failed")
    sys.exit(0 if result.wasSuccessful() else 1)

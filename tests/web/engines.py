# SPDX-License-Identifier: MIT
"""The three browser engines that the web tests run in, each behind the same
small driver: Chromium (Debian's chromium, through chromedriver and
Selenium), Firefox ESR (Debian's firefox-esr over WebDriver BiDi, through
the npm package puppeteer-core and firefox.js beside this file) and
WebKitGTK (webkit2gtk-driver's WebKitWebDriver with its MiniBrowser,
through Selenium, on a private X display). browser.py builds the tests'
means on a driver; a test names no engine.

Every driver has:
    get(address)           opens the address; returns once it has loaded
    js(body, args)         runs body as the body of a function called with
                           args (JSON values); awaits a promise it returns;
                           returns its value as JSON text
    keys(actions)          ("down" | "up", key) in turn, key a character or
                           a WebDriver key code (browser.Keys)
    pointer(x, y, press)   the mouse to (x, y) of the viewport in CSS
                           pixels; pressed and released there if press
    screenshot()           the viewport as PNG bytes
    resize(width, height)  the viewport's size in CSS pixels
    requests()             the addresses the engine saw asked for since the
                           last call (the page's own Resource Timing adds
                           to these in browser.py)
    quit()
and, where the engine has the means (otherwise Unsupported, which a test
turns into a skip of that check, naming the engine):
    emulate(width, height, scale, touch)  a phone's screen
    tap(x, y)              a finger's tap
    insert_text(text)      text from an input method, without keys
    cdp(method, params)    Chromium's DevTools protocol

missing(engine) names what the machine lacks to run an engine, so that the
test can skip (77) naming it. The npm packages come from NPM_MODULES
(DIZI_NPM_MODULES: the node_modules folder that scripts/web-check.sh
installs them into).
"""
import base64
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

ENGINES = ("chromium", "firefox", "webkit")
HERE = os.path.dirname(os.path.abspath(__file__))
NPM_MODULES = os.environ.get("DIZI_NPM_MODULES", "")

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
FIREFOX = shutil.which("firefox-esr") or shutil.which("firefox") or "/usr/bin/firefox-esr"
NODE = shutil.which("node") or "/usr/bin/node"
WEBKIT_DRIVER = shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver"
MINIBROWSER = next(iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))), "MiniBrowser")

# Sandbox-free only where the tests run as root: Chromium will not start
# otherwise; a user's run keeps the sandbox.
AS_ROOT = hasattr(os, "geteuid") and os.geteuid() == 0

# The languages the tests ask for, as the locale a WebKitGTK process is
# started in (it takes its language from the environment, as GTK does).
LOCALES = {"de": "de_DE.UTF-8", "en-US": "en_US.UTF-8", "C": "C.UTF-8"}


class Unsupported(Exception):
    """The engine has no means for what a check asks."""


def missing(engine):
    """What the machine lacks to run the engine: (tool, where it comes
    from) pairs."""
    def program(path, package):
        return [] if os.access(path, os.X_OK) else [(path, f"package {package}")]

    def selenium():
        try:
            import selenium  # noqa: F401
            return []
        except ImportError:
            return [("Selenium", "package python3-selenium")]

    if engine == "chromium":
        return program(CHROMIUM, "chromium") + program(CHROMEDRIVER, "chromium-driver") + selenium()
    if engine == "firefox":
        lacking = program(FIREFOX, "firefox-esr") + program(NODE, "nodejs")
        if not os.path.isfile(os.path.join(NPM_MODULES, "puppeteer-core", "package.json")):
            lacking.append(("puppeteer-core", "from npm, which scripts/web-check.sh installs it with"))
        return lacking
    if engine == "webkit":
        lacking = program(WEBKIT_DRIVER, "webkit2gtk-driver") + program(MINIBROWSER, "libwebkit2gtk-4.1-0")
        lacking += [(tool, f"package {package}") for tool, package in
                    (("Xvfb", "xvfb"), ("xauth", "xauth"), ("xdotool", "xdotool")) if not shutil.which(tool)]
        return lacking + selenium()
    raise ValueError(f"no such engine: {engine!r} (one of {', '.join(ENGINES)})")


def start(engine, language, width, height):
    return {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}[engine](language, width, height)


class SeleniumDriver:
    """What Chromium and WebKit share: W3C WebDriver through Selenium."""

    def get(self, address):
        self.driver.get(address)

    def js(self, body, args):
        return self.driver.execute_script(body, *args)

    def keys(self, actions):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        builder = ActionBuilder(self.driver, duration=0)
        for action, key in actions:
            (builder.key_action.key_down if action == "down" else builder.key_action.key_up)(key)
        builder.perform()

    def pointer(self, x, y, press=False):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        builder = ActionBuilder(self.driver, duration=0)
        builder.pointer_action.move_to_location(int(round(x)), int(round(y)))
        if press:
            builder.pointer_action.click()
        builder.perform()

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def emulate(self, width, height, scale, touch):
        raise Unsupported(f"{self.name} has no means of emulating a phone's screen here")

    def tap(self, x, y):
        raise Unsupported(f"{self.name} has no touch input here")

    def insert_text(self, text):
        raise Unsupported(f"{self.name} has no means of sending an input method's text here")

    def cdp(self, method, params):
        raise Unsupported(f"{self.name} has no DevTools protocol")


class Chromium(SeleniumDriver):
    name = "Chromium"

    def __init__(self, language, width, height):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="dizi-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # Headless and quiet: no network of its own, no first-run pages, a
        # profile of its own each time.
        arguments = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-extensions", "--hide-scrollbars", "--force-device-scale-factor=1",
                     f"--user-data-dir={self.profile}", f"--window-size={width},{height}", f"--lang={language}"]
        for argument in arguments + (["--no-sandbox"] if AS_ROOT else []):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        # The browser's network log, for the addresses the page asks for.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        # A headless window is at least 500 pixels wide and its viewport
        # some 140 pixels lower than the window: the viewport asked for is
        # the device metrics' of a desktop.
        if self.driver.execute_script("return [innerWidth, innerHeight]") != [width, height]:
            self.resize(width, height)

    def resize(self, width, height):
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})

    def requests(self):
        messages = (json.loads(entry["message"])["message"] for entry in self.driver.get_log("performance"))
        return [m["params"]["request"]["url"] for m in messages if m["method"] == "Network.requestWillBeSent"]

    def emulate(self, width, height, scale, touch):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def tap(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def insert_text(self, text):
        self.cdp("Input.insertText", {"text": text})

    def cdp(self, method, params):
        return self.driver.execute_cdp_cmd(method, params)

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(SeleniumDriver):
    """MiniBrowser, WebKitGTK's own small browser, on a private X display
    of its own (only holders of its cookie may connect). Its window is at
    least 334 CSS pixels wide."""
    name = "WebKitGTK"

    def __init__(self, language, width, height):
        sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
        import x_session
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service
        self.session = x_session.Session(screen=(1280, 1024))
        try:
            self.session.start_x(window_manager=False)
            # (Mesa's shader cache would outlive the session's folder.)
            env = dict(self.session.env, LANG=LOCALES.get(language, language), MESA_SHADER_CACHE_DISABLE="true")
            for folder in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
                os.makedirs(env[folder], exist_ok=True)
            self.service = Service(WEBKIT_DRIVER, env=env)
            self.service.start()
            options = Options()
            options.binary_location = MINIBROWSER
            # Full-screen mode: no tool bar, the window is the page's viewport.
            options.add_argument("--automation")
            options.add_argument("--full-screen")
            self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
            self.resize(width, height)
            # No window manager gives the window the focus: the X server's
            # own, which follows the pointer, does once the pointer is over it.
            self.session.run(["xdotool", "mousemove", "0", "0"])
            x_session.wait_for("MiniBrowser's window to have the focus",
                               lambda: self.driver.execute_script("return document.hasFocus()"), timeout=5)
        except BaseException:
            self.session.close()
            raise

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def requests(self):
        return []

    def quit(self):
        try:
            self.driver.quit()
            self.service.stop()
        finally:
            self.session.close()


class Firefox:
    """Firefox ESR over WebDriver BiDi: firefox.js runs puppeteer-core in
    node; one JSON command a line goes there, one answer a line comes back."""
    name = "Firefox"

    def __init__(self, language, width, height):
        self.process = subprocess.Popen([NODE, os.path.join(HERE, "firefox.js")], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True,
                                        env=dict(os.environ, DIZI_NPM_MODULES=NPM_MODULES))
        self.language = language
        self.touch = False
        self.call("launch", executable=FIREFOX, language=language, width=width, height=height, touch=False)

    def relaunch(self, width, height, touch):
        """A touch screen is Firefox's setting from its start: it starts
        anew where that changes (the page is opened anew after)."""
        if touch != self.touch:
            self.call("quit")
            self.touch = touch
            self.call("launch", executable=FIREFOX, language=self.language, width=width, height=height,
                      touch=touch)

    def call(self, command, **arguments):
        self.process.stdin.write(json.dumps({"command": command, **arguments}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"firefox.js ended (exit code {self.process.wait()}) at {command}")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox, {command}: {answer['error']}")
        return answer.get("value")

    def get(self, address):
        self.call("get", address=address)

    def js(self, body, args):
        return self.call("js", body=body, args=list(args))

    def keys(self, actions):
        self.call("keys", actions=actions)

    def pointer(self, x, y, press=False):
        self.call("pointer", x=x, y=y, press=press)

    def screenshot(self):
        return base64.b64decode(self.call("screenshot"))

    def resize(self, width, height):
        self.relaunch(width, height, False)
        self.call("viewport", width=width, height=height, deviceScaleFactor=1, isMobile=False, hasTouch=False)

    def requests(self):
        return self.call("requests")

    def emulate(self, width, height, scale, touch):
        self.relaunch(width, height, touch)
        self.call("viewport", width=width, height=height, deviceScaleFactor=scale, isMobile=True, hasTouch=False)

    def tap(self, x, y):
        self.call("tap", x=x, y=y)

    def insert_text(self, text):
        raise Unsupported("Firefox has no means of sending an input method's text over WebDriver BiDi")

    def cdp(self, method, params):
        raise Unsupported("Firefox has no DevTools protocol")

    def quit(self):
        try:
            self.call("quit")
        finally:
            self.process.stdin.close()
            self.process.wait(timeout=30)
            self.process.stdout.close()

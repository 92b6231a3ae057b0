#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The site for hosting, served on 127.0.0.1 to a browser: its service
worker takes the page over, and with the server stopped a reload still
computes; Chromium finds it installable (manifest, icons). Its manifest and
icons are checked as files too.

Environment: DIZI_WEB_SITE (the built site folder) beside DIZI_WEB_PAGE.
"""
import functools
import http.server
import json
import os
import sys
import threading
import unittest
import urllib.error
import urllib.request

import browser
from browser import Keys
from PIL import Image

SITE = os.environ.get("DIZI_WEB_SITE", "")
if not os.path.isfile(os.path.join(SITE, "index.html")):
    if SITE:
        browser.skip(f"the site was not built in {SITE} (rsvg-convert, package librsvg2-bin, draws its icons)")
    sys.exit("DIZI_WEB_SITE does not name the built site")

SKY_BLUE = (166, 202, 240)


class Server:
    """A static server of the site folder on 127.0.0.1 only, any free port."""

    def __init__(self):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        handler = functools.partial(Quiet, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if not self.thread.is_alive():
            return
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


class SiteTest(unittest.TestCase):
    def served(self):
        """The site served, open in a browser, its service worker in
        control; both end with the test."""
        server = Server()
        self.addCleanup(server.stop)
        b = browser.Browser(language="de")
        self.addCleanup(b.quit)
        b.open(server.address)
        b.wait_for("return navigator.serviceWorker.controller !== null", timeout=15)
        return server, b

    def test_the_service_worker_takes_over_and_a_reload_computes_offline(self):
        server, b = self.served()
        server.stop()
        with self.assertRaises(urllib.error.URLError):
            urllib.request.urlopen(server.address, timeout=2)
        b.open(server.address)  # the page anew, from the worker
        self.assertEqual(b.js("return location.href"), server.address)
        for text in ("100", "10", "8", "50"):
            b.type(text, Keys.ENTER)
        self.assertEqual(b.results()["Label_WertnachZukauf"], "1200")
        self.assertEqual(b.results()["Label_NeuDurchschnittkurs"], "9,33    ")
        # The icons come from the cache as well.
        self.assertEqual(b.js("return fetch('icon-512.png').then((r) => r.blob()).then((b) => b.size)"),
                         os.path.getsize(os.path.join(SITE, "icon-512.png")))

    def test_chromium_would_install_it(self):
        server, b = self.served()
        # A manifest with its icons, a worker (Chromium's DevTools protocol).
        self.assertEqual(b.cdp("Page.getInstallabilityErrors")["installabilityErrors"], [])
        manifest = b.cdp("Page.getAppManifest")
        self.assertEqual(manifest["url"], server.address + "manifest.webmanifest")
        self.assertEqual(manifest["errors"], [])

    def test_the_manifest_and_its_icons(self):
        with open(os.path.join(SITE, "manifest.webmanifest"), encoding="utf-8") as source:
            manifest = json.load(source)
        self.assertEqual(manifest["name"], "Dizidozivuzude")
        self.assertEqual(manifest["short_name"], "Dizidozivuzude")
        self.assertEqual(manifest["start_url"], "./")
        self.assertEqual(manifest["display"], "standalone")
        self.assertEqual(manifest["theme_color"], "#a6caf0")
        purposes = {}
        for icon in manifest["icons"]:
            with Image.open(os.path.join(SITE, icon["src"])) as image:
                self.assertEqual(f"{image.width}x{image.height}", icon["sizes"], icon["src"])
            purposes.setdefault(icon["purpose"], []).append(icon["sizes"])
        self.assertEqual(purposes, {"any": ["192x192", "512x512"], "maskable": ["512x512"]})
        # A maskable icon and the home-screen icon of iOS fill their square:
        # sky blue to the corners, the program's icon in the middle.
        for name, size in (("icon-maskable-512.png", 512), ("apple-touch-icon.png", 180)):
            with Image.open(os.path.join(SITE, name)) as image:
                rgba = image.convert("RGBA")
                self.assertEqual(rgba.size, (size, size))
                for corner in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
                    self.assertEqual(rgba.getpixel(corner), SKY_BLUE + (255,), name)
                self.assertNotEqual(rgba.getpixel((size // 2, size // 2))[:3], SKY_BLUE, name)
        with open(os.path.join(SITE, "index.html"), encoding="utf-8") as source:
            head = source.read().split("</head>")[0]
        for link in ('<link rel="manifest" href="manifest.webmanifest">',
                     '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
                     '<meta name="theme-color" content="#a6caf0">'):
            self.assertIn(link, head)


if __name__ == "__main__":
    browser.main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the web program's site for hosting, an app that a phone or a
desktop browser installs and opens without a network: a folder with

  index.html                the one page, told of its manifest, home-screen
                            icon and service worker
  manifest.webmanifest      name, icons, start address, standalone display,
                            theme colour
  sw.js                     the service worker: keeps the site in the
                            browser's cache and serves it from there
  icon-192.png, icon-512.png        the program's icon
  icon-maskable-512.png     the same on a full square of the header's sky
                            blue, the icon inside the circle a phone may cut
                            it to
  apple-touch-icon.png      180 pixels, the maskable square (iOS fills
                            transparent corners with black)

The icons are drawn from the program's scalable icon with rsvg-convert.
The cache is named after the files' contents, so a changed site replaces
the cached one on the next visit.

Usage: web-site.py <dizidozivuzude.html> <mainicon.svg> <rsvg-convert> <site folder>
"""
import hashlib
import json
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

SVG = "http://www.w3.org/2000/svg"
SKY_BLUE = "#a6caf0"  # the header's colour
FACE = "#f0f0f0"      # the window's face, behind the page while it starts
ICONS = {"icon-192.png": (192, False), "icon-512.png": (512, False),
         "icon-maskable-512.png": (512, True), "apple-touch-icon.png": (180, True)}

# What the page learns of the site: its manifest, its home-screen icon and
# its service worker, registered once the page has loaded so that it never
# delays the window.
SITE_HEAD = """<link rel="manifest" href="manifest.webmanifest">
<link rel="apple-touch-icon" href="apple-touch-icon.png">
<script>
if ('serviceWorker' in navigator) {
  addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
}
</script>
"""

MANIFEST = {
    "name": "Dizidozivuzude",
    "short_name": "Dizidozivuzude",
    "description": "Rechnet aus, was ein Zukauf von Aktien zum heutigen Kurs aus einem Bestand macht.",
    "lang": "de",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "theme_color": SKY_BLUE,
    "background_color": FACE,
    "icons": [
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}

SERVICE_WORKER = """// SPDX-License-Identifier: MIT
// Keeps the site in the browser's cache and serves it from there, so that
// the installed app opens, and a reload computes, without a network. Each
// build names its cache after its files; the next visit after a change
// fills the new cache and drops the old one.
'use strict';
const CACHE = 'dizidozivuzude-@VERSION@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('dizidozivuzude-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // The page under any of its addresses (the folder, index.html, with a query).
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request.mode === 'navigate' ? './' : request, {ignoreSearch: true}))
    .then((answer) => answer || fetch(request)));
});
"""


def icon_svg(svg_path, full_square):
    """The program's icon as an SVG document; on a full sky-blue square,
    within the middle 56 per cent (the circle of 80 per cent that a phone
    may cut a maskable icon to holds a square that size), where full_square."""
    ElementTree.register_namespace("", SVG)
    icon = ElementTree.parse(svg_path).getroot()
    if not full_square:
        return ElementTree.tostring(icon, encoding="unicode")
    outer = ElementTree.Element(f"{{{SVG}}}svg", {"width": "100", "height": "100", "viewBox": "0 0 100 100"})
    ElementTree.SubElement(outer, f"{{{SVG}}}rect", {"width": "100", "height": "100", "fill": SKY_BLUE})
    icon.attrib.update({"x": "22", "y": "22", "width": "56", "height": "56"})
    outer.append(icon)
    return ElementTree.tostring(outer, encoding="unicode")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    page_path, svg_path, rsvg_convert, site = sys.argv[1:]
    os.makedirs(site, exist_ok=True)

    with open(page_path, encoding="utf-8") as source:
        page = source.read()
    head, rest = page.split("</head>", 1)
    page = head + SITE_HEAD + "</head>" + rest
    files = {"index.html": page.encode("utf-8"),
             "manifest.webmanifest": (json.dumps(MANIFEST, ensure_ascii=False, indent=2) + "\n").encode("utf-8")}
    for name, (size, full_square) in ICONS.items():
        files[name] = subprocess.run(
            [rsvg_convert, "--width", str(size), "--height", str(size), "--format", "png"],
            input=icon_svg(svg_path, full_square).encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout

    version = hashlib.sha256(b"".join(hashlib.sha256(files[name]).digest() for name in sorted(files))).hexdigest()
    cached = ["./"] + [name for name in files if name != "index.html"]
    files["sw.js"] = (SERVICE_WORKER.replace("@VERSION@", version[:16])
                      .replace("@FILES@", json.dumps(cached))).encode("utf-8")
    for name, content in files.items():
        with open(os.path.join(site, name), "wb") as target:
            target.write(content)


if __name__ == "__main__":
    main()

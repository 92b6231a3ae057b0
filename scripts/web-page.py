#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Puts the web program into one self-contained HTML file: the page
template with its style sheet, the window made from the form description
(form_markup.py), the page's script and the program (emscripten's loader
script, and its WebAssembly in base64 as a data block, which the page's
script hands to the loader), the scripts as text that the page runs once
the window is painted, and the icon as a data address. The file needs
nothing else: it opens from the disk and from any web server.

Usage: web-page.py <Window.html> <window.css> <page.js> <program.js> <program.wasm> <icon.png> <form.ui>
                   <page to write>
"""
import base64
import sys

import form_description
from form_markup import window_markup


def main():
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    template, css, page_js, program_js, program_wasm, icon, form, out = sys.argv[1:]

    def text(path):
        with open(path, encoding="utf-8") as source:
            return source.read()

    scripts = {"@PAGE_JS@": text(page_js), "@PROGRAM_JS@": text(program_js)}
    for name, script in scripts.items():
        # Inside a script element only this would end it early.
        if "</script" in script.lower():
            sys.exit(f"{name}: the script holds '</script', which would end its element")
    with open(icon, "rb") as source:
        icon_address = "data:image/png;base64," + base64.b64encode(source.read()).decode("ascii")
    with open(program_wasm, "rb") as source:
        wasm = base64.b64encode(source.read()).decode("ascii")
    try:
        window = window_markup(form_description.read(form, "web"), {"mainicon_32": icon_address})
    except form_description.DescriptionError as error:
        sys.exit(f"{form}: {error}")
    page = text(template).replace("@CSS@", text(css).strip()).replace("@WINDOW@", window)
    page = page.replace("@ICON32@", icon_address)
    page = page.replace("@PROGRAM_WASM@", wasm)
    # The scripts go in last, so nothing in them is taken for a placeholder.
    before, rest = page.split("@PAGE_JS@")
    middle, after = rest.split("@PROGRAM_JS@")
    page = before + scripts["@PAGE_JS@"].strip() + middle + scripts["@PROGRAM_JS@"].strip() + after
    with open(out, "w", encoding="utf-8", newline="\n") as target:
        target.write(page)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the window's form description (a Qt Designer .ui file) into the
header the web program builds the window from: the reader and the header's
shape are form_description.py's, shared with the Win32 program; here the
texts become UTF-8 strings, as the web layer hands them to the page.

Usage: ui-to-web.py <form.ui> <header to write>
"""
import sys

from form_description import run


def utf8_literal(text):
    """A C++ string literal holding the UTF-8 bytes of `text`, every byte
    outside printable ASCII as a hexadecimal escape. A hexadecimal escape
    takes every hex digit that follows, so the literal is split after one
    where a digit would follow."""
    out = []
    escaped = False
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if escaped and ch in "0123456789abcdefABCDEF":
            out.append('" "')
        escaped = False
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\x%02x" % byte)
            escaped = True
    return '"' + "".join(out) + '"'


if __name__ == "__main__":
    run(sys.argv, __doc__, "web", utf8_literal, "ui-to-web.py", "web/Controls.h")

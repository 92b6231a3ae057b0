#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the window's form description (a Qt Designer .ui file) into the
header the Win32 program builds the window from: the reader and the header's
shape are form_description.py's, shared with the web program; here the texts
become wide strings, as the Win32 layer takes them.

Usage: ui-to-win32.py <form.ui> <header to write>
"""
import sys

from form_description import run


def wide_literal(text):
    """A C++ wide string literal, all non-ASCII characters escaped."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04x" % code)
        else:
            out.append("\\U%08x" % code)
    return 'L"' + "".join(out) + '"'


if __name__ == "__main__":
    run(sys.argv, __doc__, "Win32", wide_literal, "ui-to-win32.py", "win32/Controls.h")

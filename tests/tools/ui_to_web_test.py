#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The web back end of the form description's generator
(scripts/ui-to-web.py): the same window as the Win32 back end's, line for
line, with texts as UTF-8 byte escapes that read back as the description's
characters. (The web build compiles the header against the web layer.)

Environment: DIZI_SOURCE_DIR (the project).
"""
import ast
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("DIZI_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPTS = os.path.join(SOURCE, "scripts")
DESCRIPTION = os.path.join(SOURCE, "app", "window", "Unit_Tarvanel.ui")


def generate(generator, directory):
    header = os.path.join(directory, generator + ".h")
    subprocess.run([sys.executable, os.path.join(SCRIPTS, generator + ".py"), DESCRIPTION, header], check=True)
    with open(header, encoding="ascii") as text:
        return text.read()


def utf8_literal():
    found = importlib.util.spec_from_file_location("ui_to_web", os.path.join(SCRIPTS, "ui-to-web.py"))
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, SCRIPTS)
    found.loader.exec_module(module)
    return module.utf8_literal


def read_back(literal):
    """The bytes a sequence of adjacent C string literals holds."""
    return b"".join(ast.literal_eval("b" + part) for part in re.findall(r'"(?:[^"\\]|\\.)*"', literal))


class UiToWebTest(unittest.TestCase):
    def test_the_same_window_as_the_win32_one_with_utf8_texts(self):
        with tempfile.TemporaryDirectory() as directory:
            win32 = generate("ui-to-win32", directory).splitlines()
            web = generate("ui-to-web", directory).splitlines()
        self.assertEqual(len(web), len(win32))
        literal = r'L?"(?:[^"\\]|\\.)*"(?: "(?:[^"\\]|\\.)*")*'
        for win32_line, web_line in zip(win32[2:], web[2:]):
            self.assertEqual(re.sub(literal, "TEXT", web_line), re.sub(literal, "TEXT", win32_line))
        self.assertIn('.caption = "\\xe2\\x82\\xac"', "\n".join(web))  # the euro sign

    def test_texts_read_back_as_written(self):
        literal = utf8_literal()
        for text in ("€5", "Ø", '"quoted" \\ back', "      Dizidozivuzude", "€a€F", ""):
            with self.subTest(text):
                self.assertEqual(read_back(literal(text)), text.encode("utf-8"))
                self.assertTrue(literal(text).isascii())
                # C takes every hex digit after \x into the escape: none may follow one.
                self.assertNotRegex(literal(text), r"\\x[0-9a-f]{2}[0-9a-fA-F]")


if __name__ == "__main__":
    unittest.main()

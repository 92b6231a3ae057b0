#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The generator of the Win32 window (scripts/ui-to-win32.py), checked on
Linux: what it makes of the real form description, that the header it
writes compiles against the real Win32 layer (app/win32/, cross-compiled
with mingw-w64) and that a handler name the window lacks is a compile error
there, and that descriptions it cannot honour are refused with the reason.

Environment: DIZI_SOURCE_DIR (the project), DIZI_MINGW_CXX (mingw-w64's
C++ compiler). Exits with 77 (skipped), naming the compiler, where it is
missing and every check that does not need it passed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SOURCE = os.environ.get("DIZI_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
GENERATOR = os.path.join(SOURCE, "scripts", "ui-to-win32.py")
DESCRIPTION = os.path.join(SOURCE, "app", "window", "Unit_Tarvanel.ui")
MINGW_CXX = os.environ.get("DIZI_MINGW_CXX") or "x86_64-w64-mingw32-g++-posix"
MINGW_PACKAGE = "g++-mingw-w64-x86-64-posix"

# A window with the five handlers the description binds, on the real layer.
WINDOW = r"""
#include "win32/Controls.h"
#include "ui_Unit_Tarvanel.h"
struct TForm_Tarvanel : TForm, Ui::Form_Tarvanel {
    explicit TForm_Tarvanel(TComponent* Owner) : TForm(Owner) { setupUi(this); }
    void Edit_BestandStueckChange(TObject*) {}
    void Edit_BestandStueckKeyPress(TObject*, char&) {}
    void FormShow(TObject*) {}
    void FormCreate(TObject*) {}
    void Edit_BestandStueckKeyDown(TObject*, Word&, TShiftState) {}
};
TForm_Tarvanel* Make(TApplication& application) {
    TForm_Tarvanel* window = nullptr;
    application.CreateForm(window);
    return window;
}
"""


def read(path, encoding="utf-8"):
    with open(path, encoding=encoding) as source:
        return source.read()


def generate(description_text, directory):
    ui = os.path.join(directory, "Unit_Tarvanel.ui")
    with open(ui, "w", encoding="utf-8") as out:
        out.write(description_text)
    header = os.path.join(directory, "ui_Unit_Tarvanel.h")
    result = subprocess.run([sys.executable, GENERATOR, ui, header], capture_output=True, text=True)
    text = read(header, "ascii") if result.returncode == 0 else ""
    return result, text


def compile_window(directory):
    """The generated header in `directory` and a window on it, compiled as
    the program's own code is (defines and warnings of app/win32/)."""
    if shutil.which(MINGW_CXX) is None:
        raise unittest.SkipTest(f"{MINGW_CXX} (package {MINGW_PACKAGE}) is not installed")
    source = os.path.join(directory, "window.cpp")
    with open(source, "w") as out:
        out.write(WINDOW)
    return subprocess.run(
        [MINGW_CXX, "-std=c++20", "-fsyntax-only", "-Wall", "-Wextra", "-Wconversion", "-Wsign-conversion",
         "-Wshadow", "-Werror", "-DUNICODE", "-D_UNICODE", "-DWIN32_LEAN_AND_MEAN",
         "-I", directory, "-I", os.path.join(SOURCE, "app"),
         "-I", SOURCE, source],
        capture_output=True, text=True)


class UiToWin32Test(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.description = read(DESCRIPTION)

    def test_every_component_is_built_with_its_design(self):
        with tempfile.TemporaryDirectory() as directory:
            result, header = generate(self.description, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
        root = ET.fromstring(self.description)
        widgets = root.find("widget").iter("widget")
        next(widgets)  # the window itself
        components = list(widgets)
        self.assertEqual(len(components), 47)
        for widget in components:
            name, cls = widget.get("name"), widget.get("class")
            self.assertIn(f"    {cls}* {name} = nullptr;", header)
            rect = widget.find("property[@name='geometry']/rect")
            geometry = ", ".join(f".{field} = {rect.findtext(tag)}" for field, tag in
                                 (("left", "x"), ("top", "y"), ("width", "width"), ("height", "height")))
            self.assertRegex(header, re.escape(f'{name} = form->template Create<{cls}>(') +
                             r"\w+" + re.escape(f', TDesign{{.name = "{name}", {geometry}'))
        # Non-ASCII captions arrive as escapes of the right characters.
        self.assertIn('.caption = L"\\u20ac"', header)  # the euro sign
        self.assertIn('.caption = L"\\u00d8"', header)  # the average sign
        self.assertIn("form->SetTabOrder({Edit_BestandStueck, Edit_BestandKaufkurs, Edit_aktKurs, Edit_Zukauf});",
                      header)
        self.assertIn('Image1 = form->template Create<TImage>(Panel1, ', header)

    def test_handlers_are_bound_by_name_and_a_missing_one_does_not_compile(self):
        with tempfile.TemporaryDirectory() as directory:
            result, header = generate(self.description, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
            for edit in ("Edit_BestandStueck", "Edit_BestandKaufkurs", "Edit_aktKurs", "Edit_Zukauf"):
                for event, handler in (("OnChange", "Edit_BestandStueckChange"),
                                       ("OnKeyDown", "Edit_BestandStueckKeyDown"),
                                       ("OnKeyPress", "Edit_BestandStueckKeyPress")):
                    self.assertIn(f"{edit}->{event} = [form](auto&&... arguments) {{ form->{handler}(arguments...); }};",
                                  header)
            compiled = compile_window(directory)
            self.assertEqual(compiled.returncode, 0, compiled.stderr)

        misspelt = self.description.replace("<slot>FormShow(TObject*)</slot>", "<slot>FormShw(TObject*)</slot>")
        with tempfile.TemporaryDirectory() as directory:
            result, _ = generate(misspelt, directory)
            self.assertEqual(result.returncode, 0, result.stderr)
            compiled = compile_window(directory)
            self.assertNotEqual(compiled.returncode, 0)
            self.assertIn("FormShw", compiled.stderr)

    def test_descriptions_without_a_win32_meaning_are_refused(self):
        cases = [
            ("a property the layer does not know",
             '<property name="autoSize">', '<property name="wordWrap"><bool>true</bool></property>\n'
             '    <property name="autoSize">', "wordWrap"),
            ("an event the controls do not raise",
             "<signal>OnChange(TObject*)</signal>", "<signal>OnClick(TObject*)</signal>", "OnClick"),
            ("a tab stop that is no component",
             "<tabstop>Edit_Zukauf</tabstop>", "<tabstop>Edit_Nirgends</tabstop>", "Edit_Nirgends"),
            ("a connection from no component",
             "<sender>Edit_aktKurs</sender>", "<sender>Edit_Nirgends</sender>", "Edit_Nirgends"),
        ]
        for what, old, new, named in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as directory:
                self.assertIn(old, self.description)
                result, _ = generate(self.description.replace(old, new, 1), directory)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(named, result.stderr)


if __name__ == "__main__":
    result = unittest.main(exit=False).result
    if not result.wasSuccessful():
        sys.exit(1)
    if result.skipped:
        print("SKIP: " + "; ".join(reason for _, reason in result.skipped))
        sys.exit(77)

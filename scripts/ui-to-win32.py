#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the window's form description (a Qt Designer .ui file) into the
header the Win32 program builds the window from.

The .ui file is the one source of the window's components: the Qt program
reads it through uic, the Win32 program through the header written here.
The header declares, like uic's, a class Ui::<name> with one member per
component and a setupUi(form) that

- gives the window its design (client size, font, caption, hint switch),
- creates every component with its design (class, name, parent, geometry,
  font, colours, caption, hint, alignment, ...) in the order of the file,
- puts the input fields into tab order,
- binds the events to the window's handlers by name: each binding is a call
  of the named method, so a handler that does not exist is a compile error.

Usage: ui-to-win32.py <form.ui> <header to write>
"""
import sys
import xml.etree.ElementTree as ET

# Events the Win32 controls raise, by the signal name the .ui connects.
KNOWN_EVENTS = {"OnChange", "OnKeyDown", "OnKeyPress", "OnShow", "OnCreate"}
KNOWN_PROPERTIES = {
    "geometry", "font", "text", "caption", "windowTitle", "hint", "showHint", "autoSize",
    "alignment", "fontColor", "color", "pixmap", "panel0Width", "panel0Text",
    "panel1Width", "panel1Text", "visible", "minimumSize", "maximumSize",
}


class DescriptionError(Exception):
    pass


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


def properties(widget):
    props = {}
    for prop in widget.findall("property"):
        name = prop.get("name")
        if name not in KNOWN_PROPERTIES:
            raise DescriptionError(f"{widget.get('name')}: property {name} has no Win32 meaning")
        props[name] = prop[0]
    return props


# The members of TDesign (app/win32/Design.h) in their order, with the value
# a component gets where the description does not set it. Every member is
# written out, so the compiler sees each one initialised.
DESIGN_DEFAULTS = [
    ("name", '""'), ("left", "0"), ("top", "0"), ("width", "0"), ("height", "0"),
    ("caption", "nullptr"), ("hint", "nullptr"), ("showHint", "-1"), ("autoSize", "false"),
    ("centred", "false"), ("font", "{nullptr, 0, false}"), ("fontColor", "-1"), ("color", "-1"),
    ("picture", "nullptr"), ("panelWidths", "{0, 0}"), ("panelTexts", "{nullptr, nullptr}"),
    ("visible", "true"),
]


def design_of(widget):
    """A TDesign initialiser for one component."""
    props = properties(widget)
    design = {"name": f'"{widget.get("name")}"'}
    geometry = props.get("geometry")
    if geometry is not None:
        for member, field in (("x", "left"), ("y", "top"), ("width", "width"), ("height", "height")):
            design[field] = str(int(geometry.findtext(member)))
    for key in ("text", "caption", "windowTitle"):
        if key in props:
            design["caption"] = wide_literal(props[key].text or "")
    if "hint" in props:
        design["hint"] = wide_literal(props["hint"].text or "")
    if "showHint" in props:
        design["showHint"] = "1" if props["showHint"].text == "true" else "0"
    if "autoSize" in props:
        design["autoSize"] = "true" if props["autoSize"].text == "true" else "false"
    if "alignment" in props:
        design["centred"] = "true" if "AlignHCenter" in props["alignment"].text else "false"
    if "font" in props:
        font = props["font"]
        family = font.findtext("family")
        points = font.findtext("pointsize")
        if family is None or points is None:
            raise DescriptionError(f"{widget.get('name')}: a font needs a family and a point size")
        bold = "true" if font.findtext("bold") == "true" else "false"
        design["font"] = f"{{{wide_literal(family)}, {int(points)}, {bold}}}"
    for key in ("fontColor", "color"):
        if key in props:
            red, green, blue = (int(props[key].findtext(part)) for part in ("red", "green", "blue"))
            design[key] = f"ColourFromRgb({red}, {green}, {blue})"
    if "pixmap" in props:
        design["picture"] = f'"{props["pixmap"].text}"'
    if "panel0Width" in props or "panel1Width" in props:
        widths = [str(int(props[f"panel{i}Width"].text)) for i in (0, 1)]
        design["panelWidths"] = "{" + ", ".join(widths) + "}"
        texts = [wide_literal(props[f"panel{i}Text"].text or "") if f"panel{i}Text" in props else 'L""'
                 for i in (0, 1)]
        design["panelTexts"] = "{" + ", ".join(texts) + "}"
    if "visible" in props:
        design["visible"] = "true" if props["visible"].text == "true" else "false"
    return "TDesign{" + ", ".join(f".{member} = {design.get(member, default)}"
                                  for member, default in DESIGN_DEFAULTS) + "}"


def generate(ui_path):
    root = ET.parse(ui_path).getroot()
    form_name = root.findtext("class")
    form = root.find("widget")
    if form is None or form.get("name") != form_name:
        raise DescriptionError("the description holds no window named like its class")

    members = []   # (class, name)
    creation = []  # lines of setupUi
    creation.append(f"        form->LoadDesign({design_of(form)});")

    def walk(parent_widget, parent_expr):
        for child in parent_widget.findall("widget"):
            cls, name = child.get("class"), child.get("name")
            members.append((cls, name))
            creation.append(f"        {name} = form->template Create<{cls}>({parent_expr}, {design_of(child)});")
            walk(child, name)

    walk(form, "form")
    names = {name for _, name in members} | {form_name}

    tab_order = [t.text for t in root.findall("tabstops/tabstop")]
    for name in tab_order:
        if name not in names:
            raise DescriptionError(f"tab stop {name} is no component")
    creation.append("        form->SetTabOrder({" + ", ".join(tab_order) + "});")

    for connection in root.findall("connections/connection"):
        sender = connection.findtext("sender")
        event = connection.findtext("signal").split("(")[0]
        handler = connection.findtext("slot").split("(")[0]
        if connection.findtext("receiver") != form_name:
            raise DescriptionError(f"{sender}.{event}: only the window's own methods handle events")
        if event not in KNOWN_EVENTS:
            raise DescriptionError(f"{sender}: event {event} has no Win32 counterpart")
        if sender not in names:
            raise DescriptionError(f"connection from unknown component {sender}")
        target = "form" if sender == form_name else sender
        creation.append(f"        {target}->{event} = [form](auto&&... arguments) {{ form->{handler}(arguments...); }};")

    creation.append("        form->Loaded();")

    lines = [
        "// SPDX-License-Identifier: MIT",
        f"// Generated from {ui_path.split('/')[-1]} by scripts/ui-to-win32.py at build time; do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        '#include "Controls.h"',
        "",
        "namespace Ui {",
        "",
        f"class {form_name} {{",
        "public:",
    ]
    lines += [f"    {cls}* {name} = nullptr;" for cls, name in members]
    lines += [
        "",
        "    template <class Form>",
        "    void setupUi(Form* form) {",
    ]
    lines += creation
    lines += ["    }", "};", "", "}  // namespace Ui", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        header = generate(sys.argv[1])
    except (DescriptionError, ET.ParseError, AttributeError, ValueError, TypeError) as error:
        sys.exit(f"{sys.argv[1]}: {error}")
    with open(sys.argv[2], "w", encoding="ascii", newline="\n") as out:
        out.write(header)


if __name__ == "__main__":
    main()

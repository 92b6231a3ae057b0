# SPDX-License-Identifier: MIT
"""The reader of the window's form description (a Qt Designer .ui file), and
the C++ header that the Win32 and the web layers build the window from.

The .ui file is the one source of the window's components: the Qt program
reads it through uic, the Win32 and the web programs through the header that
ui-to-win32.py and ui-to-web.py write with the functions here. The two
headers differ only in how a text is spelt: the Win32 layer takes wide
strings, the web layer UTF-8.

The header declares, like uic's, a class Ui::<name> with one member per
component and a setupUi(form) that

- gives the window its design (client size, font, caption, hint switch),
- creates every component with its design (class, name, parent, geometry,
  font, colours, caption, hint, alignment, ...) in the order of the file,
- puts the input fields into tab order,
- binds the events to the window's handlers by name: each binding is a call
  of the named method, so a handler that does not exist is a compile error.
"""
import xml.etree.ElementTree as ET

# Events the layers' controls raise, by the signal name the .ui connects.
KNOWN_EVENTS = {"OnChange", "OnKeyDown", "OnKeyPress", "OnShow", "OnCreate"}
KNOWN_PROPERTIES = {
    "geometry", "font", "text", "caption", "windowTitle", "hint", "showHint", "autoSize",
    "alignment", "fontColor", "color", "pixmap", "panel0Width", "panel0Text",
    "panel1Width", "panel1Text", "visible", "minimumSize", "maximumSize",
}


class DescriptionError(Exception):
    pass


class Component:
    """One component (or the window itself) with its design in plain values:
    geometry as int, texts as str, colours as (red, green, blue), font as
    (family, point size, bold); what the description leaves out is absent."""

    def __init__(self, cls, name, parent, design):
        self.cls, self.name, self.parent, self.design = cls, name, parent, design


class Form:
    def __init__(self, name, window, components, tab_order, bindings):
        self.name = name
        self.window = window
        self.components = components  # in the order of the file, parents first
        self.tab_order = tab_order
        self.bindings = bindings      # (component or None for the window, event, handler)


def _properties(widget, layer):
    props = {}
    for prop in widget.findall("property"):
        name = prop.get("name")
        if name not in KNOWN_PROPERTIES:
            raise DescriptionError(f"{widget.get('name')}: property {name} has no {layer} meaning")
        props[name] = prop[0]
    return props


def _design(widget, layer):
    props = _properties(widget, layer)
    design = {}
    geometry = props.get("geometry")
    if geometry is not None:
        for member, field in (("x", "left"), ("y", "top"), ("width", "width"), ("height", "height")):
            design[field] = int(geometry.findtext(member))
    for key in ("text", "caption", "windowTitle"):
        if key in props:
            design["caption"] = props[key].text or ""
    if "hint" in props:
        design["hint"] = props["hint"].text or ""
    for key in ("showHint", "autoSize", "visible"):
        if key in props:
            design[key] = props[key].text == "true"
    if "alignment" in props:
        design["centred"] = "AlignHCenter" in props["alignment"].text
    if "font" in props:
        font = props["font"]
        family = font.findtext("family")
        points = font.findtext("pointsize")
        if family is None or points is None:
            raise DescriptionError(f"{widget.get('name')}: a font needs a family and a point size")
        design["font"] = (family, int(points), font.findtext("bold") == "true")
    for key in ("fontColor", "color"):
        if key in props:
            design[key] = tuple(int(props[key].findtext(part)) for part in ("red", "green", "blue"))
    if "pixmap" in props:
        design["picture"] = props["pixmap"].text
    if "panel0Width" in props or "panel1Width" in props:
        design["panelWidths"] = [int(props[f"panel{i}Width"].text) for i in (0, 1)]
        design["panelTexts"] = [props[f"panel{i}Text"].text or "" if f"panel{i}Text" in props else ""
                                for i in (0, 1)]
    return design


def read(ui_path, layer):
    """The form description at ui_path, checked for what `layer` (its name,
    for the messages) can build."""
    root = ET.parse(ui_path).getroot()
    form_name = root.findtext("class")
    form = root.find("widget")
    if form is None or form.get("name") != form_name:
        raise DescriptionError("the description holds no window named like its class")
    window = Component(form.get("class"), form_name, None, _design(form, layer))

    components = []

    def walk(parent_widget, parent_name):
        for child in parent_widget.findall("widget"):
            components.append(Component(child.get("class"), child.get("name"), parent_name, _design(child, layer)))
            walk(child, child.get("name"))

    walk(form, None)
    names = {c.name for c in components} | {form_name}

    tab_order = [t.text for t in root.findall("tabstops/tabstop")]
    for name in tab_order:
        if name not in names:
            raise DescriptionError(f"tab stop {name} is no component")

    bindings = []
    for connection in root.findall("connections/connection"):
        sender = connection.findtext("sender")
        event = connection.findtext("signal").split("(")[0]
        handler = connection.findtext("slot").split("(")[0]
        if connection.findtext("receiver") != form_name:
            raise DescriptionError(f"{sender}.{event}: only the window's own methods handle events")
        if event not in KNOWN_EVENTS:
            raise DescriptionError(f"{sender}: event {event} has no {layer} counterpart")
        if sender not in names:
            raise DescriptionError(f"connection from unknown component {sender}")
        bindings.append((None if sender == form_name else sender, event, handler))
    return Form(form_name, window, components, tab_order, bindings)


# The members of TDesign (app/base/BasicDesign.h, for the Win32 and the web layer)
# in their order, with the value a component gets where the description does
# not set it. Every member is written out, so the compiler sees each one
# initialised.
DESIGN_DEFAULTS = [
    ("name", '""'), ("left", "0"), ("top", "0"), ("width", "0"), ("height", "0"),
    ("caption", "nullptr"), ("hint", "nullptr"), ("showHint", "-1"), ("autoSize", "false"),
    ("centred", "false"), ("font", "{nullptr, 0, false}"), ("fontColor", "-1"), ("color", "-1"),
    ("picture", "nullptr"), ("panelWidths", "{0, 0}"), ("panelTexts", "{nullptr, nullptr}"),
    ("visible", "true"),
]


def _boolean(value):
    return "true" if value else "false"


def design_initialiser(component, literal):
    """A TDesign initialiser for one component; `literal` spells a text."""
    design = component.design
    out = {"name": f'"{component.name}"'}
    for field in ("left", "top", "width", "height"):
        if field in design:
            out[field] = str(design[field])
    for field in ("caption", "hint"):
        if field in design:
            out[field] = literal(design[field])
    if "showHint" in design:
        out["showHint"] = "1" if design["showHint"] else "0"
    for field in ("autoSize", "centred"):
        if field in design:
            out[field] = _boolean(design[field])
    if "font" in design:
        family, points, bold = design["font"]
        out["font"] = f"{{{literal(family)}, {points}, {_boolean(bold)}}}"
    for field in ("fontColor", "color"):
        if field in design:
            out[field] = "ColourFromRgb({}, {}, {})".format(*design[field])
    if "picture" in design:
        out["picture"] = f'"{design["picture"]}"'
    if "panelWidths" in design:
        out["panelWidths"] = "{" + ", ".join(str(w) for w in design["panelWidths"]) + "}"
        out["panelTexts"] = "{" + ", ".join(literal(t) for t in design["panelTexts"]) + "}"
    if "visible" in design:
        out["visible"] = _boolean(design["visible"])
    return "TDesign{" + ", ".join(f".{member} = {out.get(member, default)}"
                                  for member, default in DESIGN_DEFAULTS) + "}"


def header(form, ui_path, generator, literal, controls):
    """The C++ header that declares and builds the window's components."""
    creation = [f"        form->LoadDesign({design_initialiser(form.window, literal)});"]
    for component in form.components:
        parent = component.parent or "form"
        creation.append(f"        {component.name} = form->template Create<{component.cls}>({parent}, "
                        f"{design_initialiser(component, literal)});")
    creation.append("        form->SetTabOrder({" + ", ".join(form.tab_order) + "});")
    for sender, event, handler in form.bindings:
        target = sender or "form"
        creation.append(f"        {target}->{event} = [form](auto&&... arguments) {{ form->{handler}(arguments...); }};")
    creation.append("        form->Loaded();")

    lines = [
        "// SPDX-License-Identifier: MIT",
        f"// Generated from {ui_path.split('/')[-1]} by scripts/{generator} at build time; do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        f'#include "{controls}"',
        "",
        "namespace Ui {",
        "",
        f"class {form.name} {{",
        "public:",
    ]
    lines += [f"    {c.cls}* {c.name} = nullptr;" for c in form.components]
    lines += ["", "    template <class Form>", "    void setupUi(Form* form) {"]
    lines += creation
    lines += ["    }", "};", "", "}  // namespace Ui", ""]
    return "\n".join(lines)


def run(argv, doc, layer, literal, generator, controls):
    """The command line both generators share: <form.ui> <header to write>.
    `controls` is the layer's header of controls, with its folder."""
    import sys
    if len(argv) != 3:
        sys.exit(doc)
    try:
        text = header(read(argv[1], layer), argv[1], generator, literal, controls)
    except (DescriptionError, ET.ParseError, AttributeError, ValueError, TypeError) as error:
        sys.exit(f"{argv[1]}: {error}")
    with open(argv[2], "w", encoding="ascii", newline="\n") as out:
        out.write(text)

# SPDX-License-Identifier: MIT
"""The web program's window as HTML, made at build time from the window's
form description (form_description.py reads it), for web-page.py to put
into the page: the browser shows the window in the page's first frame,
before the program has started, and the program takes over the element of
each component by its name (page.js) as it starts.

Every component becomes the browser's own element of its kind, placed and
styled by its design: the window a <main>, the header panel a <div> with
its caption, a label a <div> (a result, which has a hint, an <output>), a
field a text <input>, a bevel, the picture and the status bar a <div>.
What a screen reader is not to find (drawing only) or not to read out
unasked (a result, the status bar, which change all the time) is marked
so. A result starts empty: what it shows is the program's to say. The
window is inert until the program has taken it over, so that nothing
reaches a field before the program's filter does.
"""
import html

from form_description import DescriptionError

# The element of each component class; a class without one (the manifest)
# shows nothing.
ELEMENTS = {
    "TForm": "main", "TPanel": "div", "TLabel": "div", "TEdit": "input",
    "TBevel": "div", "TImage": "div", "TStatusBar": "div", "TXPManifest": None,
}
# The design's fonts, then fonts of the same metrics, then what there is.
FONT_STACKS = {
    "MS Sans Serif": '"Microsoft Sans Serif", "Liberation Sans", Arimo, Arial, "DejaVu Sans", sans-serif',
    "Arial": 'Arial, "Liberation Sans", Arimo, Helvetica, "DejaVu Sans", sans-serif',
}


def _style(design, place=True, size=True):
    rules = []
    if place:
        rules += [("left", f"{design.get('left', 0)}px"), ("top", f"{design.get('top', 0)}px")]
    if size:
        rules += [("width", f"{design.get('width', 0)}px"), ("height", f"{design.get('height', 0)}px")]
    if "font" in design:
        family, points, bold = design["font"]
        rules.append(("font-family", FONT_STACKS.get(family, f'"{family}", sans-serif')))
        # Points at the design's 96 dots per inch, rounded as the desktop
        # rounds them (half up).
        rules += [("font-size", f"{int(points * 96 / 72 + 0.5)}px"), ("font-weight", "bold" if bold else "normal")]
    if "fontColor" in design:
        rules.append(("color", "rgb({}, {}, {})".format(*design["fontColor"])))
    if "color" in design:
        rules.append(("background-color", "rgb({}, {}, {})".format(*design["color"])))
    return "; ".join(f"{name}: {value}" for name, value in rules) + ";"


def _attributes(pairs):
    return "".join(f' {name}="{html.escape(str(value))}"' if value is not None else f" {name}"
                   for name, value in pairs)


def _element(component, children, pictures):
    design = component.design
    tag = ELEMENTS.get(component.cls, False)
    if tag is False:
        raise DescriptionError(f"{component.name}: class {component.cls} has no element on the web page")
    if tag is None:
        return ""
    attributes = [("data-name", component.name)]
    inner = ""
    if component.cls == "TForm":
        # Placed by the page (centred), not by its design.
        attributes += [("id", "window"), ("inert", None),
                       ("style", "left: 0px; top: 0px; " + _style(design, place=False))]
    elif component.cls == "TPanel":
        attributes += [("class", "panel"), ("style", _style(design))]
        inner = f"<span>{html.escape(design.get('caption', ''))}</span>"
    elif component.cls == "TLabel":
        result = "hint" in design
        if result:
            tag = "output"
        fixed = not design.get("autoSize", False)
        style = _style(design, size=fixed)
        if design.get("centred"):
            style = "text-align: center; " + style
        attributes += [("class", "label fixed" if fixed else "label"), ("style", style)]
        if result:
            attributes.append(("aria-live", "off"))
        else:
            inner = html.escape(design.get("caption", ""))
    elif component.cls == "TEdit":
        attributes += [("type", "text"), ("autocomplete", "off"), ("spellcheck", "false"),
                       ("inputmode", "decimal"), ("enterkeyhint", "next"), ("autocapitalize", "off"),
                       ("style", _style(design))]
    elif component.cls == "TBevel":
        attributes += [("class", "bevel"), ("aria-hidden", "true"), ("style", _style(design))]
    elif component.cls == "TImage":
        picture = design.get("picture")
        if picture not in pictures:
            raise DescriptionError(f"{component.name}: the page holds no picture {picture!r}")
        attributes += [("class", "image"), ("aria-hidden", "true"),
                       ("style", f'background-image: url("{pictures[picture]}"); ' + _style(design))]
    elif component.cls == "TStatusBar":
        attributes += [("class", "statusbar"), ("role", "status"), ("aria-live", "off"), ("style", _style(design))]
        # Panel 0 as wide as its design says, the last to the bar's end.
        first, last = design.get("panelTexts", ["", ""])
        width = design.get("panelWidths", [0, 0])[0]
        inner = (f'<div style="width: {width}px;">{html.escape(first)}</div>' if width
                 else f"<div>{html.escape(first)}</div>") + f"<div>{html.escape(last)}</div>"
    if tag == "input":
        return f"<{tag}{_attributes(attributes)}>"
    return f"<{tag}{_attributes(attributes)}>{inner}{''.join(children)}</{tag}>"


def window_markup(form, pictures):
    """The window's HTML; `pictures` maps a picture's name in the form
    description to the address the page has it at."""
    children = {component.name: [] for component in form.components}
    children[form.name] = []
    # Built from the last component to the first, so that a component's
    # children are made before it and stay in the order of the file.
    for component in reversed(form.components):
        children[component.parent or form.name].insert(
            0, _element(component, children[component.name], pictures))
    return _element(form.window, children[form.name], pictures)

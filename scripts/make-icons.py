#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the program icon and writes every file made from it.

The icon is a small line chart: a grey field ruled by a white grid, with a
red and a dark-blue polyline whose data points carry round white markers.
The design below is the only place where that picture is described; every
output is drawn from it:

  app/icons/mainicon-32.xpm, mainicon-16.xpm   window icon, compiled into the program
  app/icons/mainicon.ico                       MAINICON of the Windows build: 16 and
                                               32 (16 colours), 48, 64, 128 and 256
  app/icons/mainicon.svg                       scalable drawing
  app/icons/hicolor/NxN/dizidozivuzude.png     N = 16, 32, 48, 64, 128, 256

The 16 and 32 pixel images use only the 16 colours of the classic Windows
palette (4 bits per pixel), because the Windows icon holds exactly those.
They are drawn without smoothing and hinted by hand (HINTS), the way a font
is hinted at small sizes, so that lines and markers fall on whole pixels.
The larger images are drawn smoothly from the same design and geometry, with
straight edges snapped to the pixel grid so that they stay sharp; the .ico
holds those very PNGs (Windows reads PNG images in an icon since Vista, and
they keep the program small), so a desktop at 150 or 200 per cent shows a
drawing of its size instead of a stretched 32.

Only the Python standard library is used.  The generated files are kept in
the repository, so a build never needs to run this script.

Usage:  scripts/make-icons.py [output directory, default app/icons]
"""

import math
import os
import struct
import sys
import zlib

# The classic 16-colour Windows palette, in its usual index order.
PALETTE = [
    ("black", (0, 0, 0)),
    ("maroon", (128, 0, 0)),
    ("green", (0, 128, 0)),
    ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)),
    ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)),
    ("silver", (192, 192, 192)),
    ("grey", (128, 128, 128)),
    ("red", (255, 0, 0)),
    ("lime", (0, 255, 0)),
    ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)),
    ("fuchsia", (255, 0, 255)),
    ("aqua", (0, 255, 255)),
    ("white", (255, 255, 255)),
]
INDEX = {name: i for i, (name, _) in enumerate(PALETTE)}
RGB = dict(PALETTE)

# The picture.  Positions are fractions of the inner field (inside the
# frame): x runs from 0 at the left to 1 at the right, y from 0 at the bottom
# to 1 at the top, as on a chart.  The data points sit in the middle of the
# three grid columns, clear of the grid lines, so a marker never melts into
# a white line; the polylines run on to the edges of the field, as if the
# chart were a window onto a longer series.
DESIGN = {
    "frame": "black",
    "field": "grey",
    "grid": "white",
    "divisions": 3,  # columns and rows of the grid
    "marker": "white",
    # Drawn in this order, so the red series lies on top.
    "series": [
        ("navy", [(0.0, 0.27), (1 / 6, 0.18), (1 / 2, 0.46), (5 / 6, 0.16), (1.0, 0.34)]),
        ("red", [(0.0, 0.39), (1 / 6, 0.54), (1 / 2, 0.82), (5 / 6, 0.54), (1.0, 0.75)]),
    ],
}

# Sizes in design units: a 32 x 32 icon has one unit per pixel.
GEOMETRY = {
    "box": (1.0, 1.0, 31.0, 31.0),  # outer edge of the frame
    "frame": 1.0,                   # width of the frame
    "grid": 1.0,                    # width of a grid line
    "line": 2.0,                    # width of a polyline
    "marker_outer": 3.0,            # radius of a marker with its ring
    "marker_inner": 2.0,            # radius of its white face
    "corner": 1.5,                  # rounding of the frame's corners
}

# The pixel images.  "box" is the frame's outer edge in pixels (left, top,
# right, bottom; right and bottom exclusive); the frame and the grid lines
# are one pixel wide.  Data points snap to a pixel's
# centre or to a pixel corner; lines of odd width need the first, even widths
# the second, so that a line runs through the middle of its markers.  A line
# covers the pixels whose centres lie within line/2 of its path, a marker
# those within its radius of the data point: around a centre a radius of 1.5
# gives a square of nine pixels, around a corner a radius of 3 a disc six
# pixels across.
HINTS = {
    32: {"box": (1, 1, 31, 31), "snap": "corner", "line": 2, "marker_outer": 3,
         "marker_inner": 2, "round_corners": True},
    16: {"box": (0, 0, 16, 16), "snap": "centre", "line": 1, "marker_outer": 1.5,
         "marker_inner": 0.5, "round_corners": True},
}

PNG_SIZES = (16, 32, 48, 64, 128, 256)


# ----------------------------------------------------------------------------
# Geometry shared by all renderers


def inner_rect(box, frame):
    left, top, right, bottom = box
    return left + frame, top + frame, right - frame, bottom - frame


def to_canvas(point, inner):
    """Maps a point of the design (fractions, y up) onto the canvas (y down)."""
    left, top, right, bottom = inner
    fx, fy = point
    return left + fx * (right - left), top + (1.0 - fy) * (bottom - top)


def grid_positions(inner, divisions):
    """Centres of the inner grid lines, across and down."""
    left, top, right, bottom = inner
    xs = [left + (right - left) * k / divisions for k in range(1, divisions)]
    ys = [top + (bottom - top) * k / divisions for k in range(1, divisions)]
    return xs, ys


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + t * dx - px, ay + t * dy - py
    return math.hypot(cx, cy)


# ----------------------------------------------------------------------------
# Pixel images: palette indices, None for transparent


def draw_pixels(size):
    hint = HINTS[size]
    image = [[None] * size for _ in range(size)]
    box = hint["box"]
    left, top, right, bottom = box
    inner = inner_rect(box, 1)
    il, it, ir, ib = inner

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            image[y][x] = INDEX[colour]

    for y in range(top, bottom):
        for x in range(left, right):
            put(x, y, DESIGN["frame"])
    for y in range(it, ib):
        for x in range(il, ir):
            put(x, y, DESIGN["field"])
    if hint["round_corners"]:
        for x, y in ((left, top), (right - 1, top), (left, bottom - 1), (right - 1, bottom - 1)):
            image[y][x] = None

    # Grid lines go through whole pixel columns and rows.
    xs, ys = grid_positions(inner, DESIGN["divisions"])
    for gx in xs:
        for y in range(it, ib):
            put(int(gx), y, DESIGN["grid"])
    for gy in ys:
        for x in range(il, ir):
            put(x, int(gy), DESIGN["grid"])

    def snap(point):
        cx, cy = to_canvas(point, inner)
        if hint["snap"] == "corner":
            return float(round(cx)), float(round(cy))
        return min(int(cx), ir - 1) + 0.5, min(int(cy), ib - 1) + 0.5

    half = hint["line"] / 2
    for colour, points in DESIGN["series"]:
        snapped = [snap(p) for p in points]
        for (ax, ay), (bx, by) in zip(snapped, snapped[1:]):
            for y in range(it, ib):
                for x in range(il, ir):
                    if segment_distance(x + 0.5, y + 0.5, ax, ay, bx, by) <= half + 1e-9:
                        put(x, y, colour)

    for colour, points in DESIGN["series"]:
        for point in points[1:-1]:
            cx, cy = snap(point)
            for radius, fill in ((hint["marker_outer"], colour), (hint["marker_inner"], DESIGN["marker"])):
                reach = int(radius) + 1
                for y in range(int(cy) - reach, int(cy) + reach + 1):
                    for x in range(int(cx) - reach, int(cx) + reach + 1):
                        if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius + 1e-9:
                            put(x, y, fill)
    return image


# ----------------------------------------------------------------------------
# Smooth images for the larger sizes: RGBA floats, drawn with supersampling


def draw_smooth(size, samples=4):
    scale = size / 32.0
    g = {key: (tuple(v * scale for v in value) if isinstance(value, tuple) else value * scale)
         for key, value in GEOMETRY.items()}
    # Straight edges snap to whole pixels so the frame and grid stay sharp.
    frame = max(1, round(g["frame"]))
    grid = max(1, round(g["grid"]))
    box = tuple(round(v) for v in g["box"])
    inner = inner_rect(box, frame)
    il, it, ir, ib = inner
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    offsets = [(i + 0.5) / samples for i in range(samples)]

    def paint(colour, bounds, inside):
        """Blends colour over the pixels by the share of samples inside."""
        r, gg, b = (c / 255.0 for c in RGB[colour])
        x0, y0, x1, y1 = bounds
        for y in range(max(0, int(math.floor(y0))), min(size, int(math.ceil(y1)))):
            row = pixels[y]
            for x in range(max(0, int(math.floor(x0))), min(size, int(math.ceil(x1)))):
                hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
                if not hits:
                    continue
                a = hits / (samples * samples)
                pr, pg, pb, pa = row[x]
                out_a = a + pa * (1 - a)
                row[x] = ((r * a + pr * pa * (1 - a)) / out_a,
                          (gg * a + pg * pa * (1 - a)) / out_a,
                          (b * a + pb * pa * (1 - a)) / out_a,
                          out_a)

    def rounded(rect, radius):
        left, top, right, bottom = rect

        def inside(x, y):
            if not (left <= x < right and top <= y < bottom):
                return False
            cx = min(max(x, left + radius), right - radius)
            cy = min(max(y, top + radius), bottom - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
        return inside

    def in_field(x, y):
        return il <= x < ir and it <= y < ib

    paint(DESIGN["frame"], box, rounded(box, g["corner"]))
    paint(DESIGN["field"], inner, rounded(inner, max(0.0, g["corner"] - frame)))

    xs, ys = grid_positions(inner, DESIGN["divisions"])
    for gx in xs:
        start = math.floor(gx - grid / 2 + 0.5)
        paint(DESIGN["grid"], (start, it, start + grid, ib), lambda x, y: True)
    for gy in ys:
        start = math.floor(gy - grid / 2 + 0.5)
        paint(DESIGN["grid"], (il, start, ir, start + grid), lambda x, y: True)

    half = g["line"] / 2
    for colour, points in DESIGN["series"]:
        placed = [to_canvas(p, inner) for p in points]
        for (ax, ay), (bx, by) in zip(placed, placed[1:]):
            bounds = (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)
            paint(colour, bounds,
                  lambda x, y, ax=ax, ay=ay, bx=bx, by=by:
                  in_field(x, y) and segment_distance(x, y, ax, ay, bx, by) <= half)

    for colour, points in DESIGN["series"]:
        for point in points[1:-1]:
            cx, cy = to_canvas(point, inner)
            for radius, fill in ((g["marker_outer"], colour), (g["marker_inner"], DESIGN["marker"])):
                paint(fill, (cx - radius, cy - radius, cx + radius, cy + radius),
                      lambda x, y, cx=cx, cy=cy, radius=radius:
                      (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius)

    return [[tuple(round(c * 255) for c in px) for px in row] for row in pixels]


def pixels_to_rgba(image):
    return [[(0, 0, 0, 0) if i is None else RGB[PALETTE[i][0]] + (255,) for i in row]
            for row in image]


# ----------------------------------------------------------------------------
# File formats


def png_bytes(rgba):
    height, width = len(rgba), len(rgba[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rgba)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, rgba):
    with open(path, "wb") as out:
        out.write(png_bytes(rgba))


XPM_KEYS = "0123456789abcdef"


def write_xpm(path, name, image):
    size = len(image)
    used = sorted({i for row in image for i in row if i is not None})
    lines = ["/* XPM */", "static const char *const %s[] = {" % name]
    body = ['"%d %d %d 1"' % (size, size, len(used) + 1), '"  c None"']
    body += ['"%s c #%02X%02X%02X"' % ((XPM_KEYS[i],) + PALETTE[i][1]) for i in used]
    body += ['"%s"' % "".join(" " if i is None else XPM_KEYS[i] for i in row) for row in image]
    lines.append(",\n".join(body))
    lines.append("};")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def ico_image(image):
    """One 4-bit BMP as the .ico format stores it: header, palette, colour
    bits and the AND mask, rows bottom-up, each padded to four bytes."""
    size = len(image)
    colour_row = ((size * 4 + 31) // 32) * 4
    mask_row = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for row in reversed(image):
        bits = bytearray(colour_row)
        for x, i in enumerate(row):
            # Transparent pixels are black in the colour bits and set in the mask.
            bits[x // 2] |= (0 if i is None else i) << (4 if x % 2 == 0 else 0)
        colour += bits
        mbits = bytearray(mask_row)
        for x, i in enumerate(row):
            if i is None:
                mbits[x // 8] |= 0x80 >> (x % 8)
        mask += mbits
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for _, (r, g, b) in PALETTE)
    return header + palette + bytes(colour) + bytes(mask)


def write_ico(path, entries):
    """entries: (size, colours, bits per pixel, image data) in file order."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, colours, bits, blob in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blob for _, _, _, blob in entries))


def hex_colour(name):
    return "#%02x%02x%02x" % RGB[name]


def write_svg(path):
    g = GEOMETRY
    left, top, right, bottom = g["box"]
    frame = g["frame"]
    inner = inner_rect(g["box"], frame)
    il, it, ir, ib = inner
    fmt = lambda v: ("%.3f" % v).rstrip("0").rstrip(".")
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
           '  <title>Dizidozivuzude</title>',
           '  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
           % (fmt(il), fmt(it), fmt(ir - il), fmt(ib - it), hex_colour(DESIGN["field"]))]
    xs, ys = grid_positions(inner, DESIGN["divisions"])
    grid = ["M%s %sV%s" % (fmt(x), fmt(it), fmt(ib)) for x in xs]
    grid += ["M%s %sH%s" % (fmt(il), fmt(y), fmt(ir)) for y in ys]
    out.append('  <path d="%s" stroke="%s" stroke-width="%s" fill="none"/>'
               % (" ".join(grid), hex_colour(DESIGN["grid"]), fmt(g["grid"])))
    # The lines end with butt caps on the field's edges; whatever pokes out
    # there is hidden by the frame, which is drawn over them.
    for colour, points in DESIGN["series"]:
        coords = " ".join("%s,%s" % tuple(fmt(v) for v in to_canvas(p, inner)) for p in points)
        out.append('  <polyline points="%s" stroke="%s" stroke-width="%s" '
                   'stroke-linejoin="round" fill="none"/>' % (coords, hex_colour(colour), fmt(g["line"])))
    out.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" stroke="%s" stroke-width="%s" fill="none"/>'
               % (fmt(left + frame / 2), fmt(top + frame / 2), fmt(right - left - frame),
                  fmt(bottom - top - frame), fmt(g["corner"] - frame / 2),
                  hex_colour(DESIGN["frame"]), fmt(frame)))
    ring = g["marker_outer"] - g["marker_inner"]
    for colour, points in DESIGN["series"]:
        for point in points[1:-1]:
            cx, cy = to_canvas(point, inner)
            out.append('  <circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                       % (fmt(cx), fmt(cy), fmt(g["marker_outer"] - ring / 2),
                          hex_colour(DESIGN["marker"]), hex_colour(colour), fmt(ring)))
    out.append("</svg>")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(out) + "\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "app", "icons")
    os.makedirs(target, exist_ok=True)

    small = {size: draw_pixels(size) for size in HINTS}
    for size, image in small.items():
        write_xpm(os.path.join(target, "mainicon-%d.xpm" % size), "mainicon_%d" % size, image)
    write_svg(os.path.join(target, "mainicon.svg"))
    large = {}
    for size in PNG_SIZES:
        folder = os.path.join(target, "hicolor", "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        rgba = pixels_to_rgba(small[size]) if size in small else draw_smooth(size)
        if size not in small:
            large[size] = rgba
        write_png(os.path.join(folder, "dizidozivuzude.png"), rgba)
    # The two small images first and unchanged, then the larger as PNG.
    entries = [(size, 16, 4, ico_image(small[size])) for size in (32, 16)]
    entries += [(size, 0, 32, png_bytes(rgba)) for size, rgba in sorted(large.items())]
    write_ico(os.path.join(target, "mainicon.ico"), entries)


if __name__ == "__main__":
    main()

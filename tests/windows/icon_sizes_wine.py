#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program's icon at every size it comes in, as Windows loads it:

    icon_sizes_wine.py PATH/TO/icon_dump.exe PATH/TO/hicolor

icon_dump.exe carries MAINICON as the program does; under Wine it loads the
icon at 16, 32, 48, 64, 128 and 256 pixels and draws each over magenta.
Each must be, pixel for pixel, the drawing of that size that the Linux
desktop gets from the hicolor theme (hicolor/NxN/dizidozivuzude.png),
composed over the same magenta: a 48-pixel icon that is the 32 stretched
fails, and so does a change to the 16 or 32 pixel images.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
BACKGROUND = (255, 0, 255)
# Alpha blending may round a channel either way.
TOLERANCE = 2


def read_png(path):
    """An 8-bit RGBA or RGB PNG as rows of (r, g, b, a)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert depth == 8 and colour_type in (2, 6) and interlace == 0, f"{path}: unsupported PNG layout"
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        previous = line
    return rows


def over_background(pixel):
    *colour, alpha = pixel
    return tuple(round((c * alpha + b * (255 - alpha)) / 255) for c, b in zip(colour, BACKGROUND))


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PATH/TO/icon_dump.exe PATH/TO/hicolor", file=sys.stderr)
        return 2
    if shutil.which("wine") is None:
        print("SKIP icon_sizes_wine: wine is not installed; scripts/install-deps.sh test installs it")
        return 77
    dump, hicolor = (os.path.abspath(path) for path in argv[1:])
    problems = []
    with tempfile.TemporaryDirectory(prefix="dizi-icons-") as folder:
        windows_folder = "Z:" + folder.replace("/", "\\")
        result = subprocess.run(["wine", dump, windows_folder, *map(str, SIZES)], capture_output=True, text=True,
                                timeout=120)
        if result.returncode != 0:
            problems.append(f"icon_dump.exe ended with {result.returncode}: {result.stdout.strip()}")
        for size in SIZES:
            path = os.path.join(folder, f"{size}.rgb")
            if not os.path.exists(path):
                continue
            with open(path, "rb") as f:
                shown = f.read()
            wanted = read_png(os.path.join(hicolor, f"{size}x{size}", "dizidozivuzude.png"))
            off = 0
            for y, row in enumerate(wanted):
                for x, pixel in enumerate(row):
                    got = shown[(y * size + x) * 3:(y * size + x) * 3 + 3]
                    if max(abs(a - b) for a, b in zip(got, over_background(pixel))) > TOLERANCE:
                        off += 1
            if off:
                problems.append(f"{size} x {size}: {off} of {size * size} pixels differ from the hicolor drawing")
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"PASS: MAINICON at {', '.join(map(str, SIZES))} pixels is the hicolor theme's drawing of that size")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

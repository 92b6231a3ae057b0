// SPDX-License-Identifier: MIT
// How a result caption wider than its label is drawn, the same in every
// layer. The caption itself is never changed (later steps of the
// recalculation read it back, screen readers and tests read it); only what
// is drawn is chosen here:
//
//   1. the whole caption at the label's design font, where it fits;
//   2. else the figure drawn smaller (its trailing pad spaces go first, one
//      by one, at the design size), down to a floor that stays legible;
//   3. else, at the floor, the figure rounded half away from zero on its
//      decimal string to as many decimals as fit, as a spreadsheet column
//      shows a long number:
//        "1075,548672" -> "1075,549"   "999,96" at 1 decimal -> "1000,0"
//        "16051586,25" at 0 decimals -> "16051586" (no separator)
//        "1,23456789012346E15" -> "1,2346E15" (the exponent stays)
//        "-0,004" at 2 decimals -> "-0,00" (a loss too small to show, not
//        no change: the sign is the figure's);
//   4. the sign and the whole integer part are always drawn and no glyph is
//      cut: where even "16051586" does not fit at the floor, it is drawn
//      smaller than the floor, as small as it takes.
//
// A caption that is not a figure (empty, underscores) is never rounded, only
// drawn smaller until it fits.
//
// The layer measures: `width(text, scale)` is the width in the layer's own
// pixels that `text` takes when drawn in the label's font at `scale` times
// its design size (1.0 is the design size), ink included, with the layer's
// own font metrics and hinting. The layer also says which scales it can
// really draw: every scale tried is 1 - k * step for a whole k >= 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The width `text` takes at `scale` times the label's design font size.
using CaptionWidth = std::function<double(std::string_view text, double scale)>;

struct CaptionScales {
    // The smallest scale a figure is drawn at before it is rounded: four
    // fifths of the design size, about 8.5 pixels for the 8-point label
    // font at 96 dpi, where the digits still read apart.
    double floor = 0.8;
    // The distance between two scales the layer can draw, e.g. half a pixel
    // of the font's pixel size: 0.5 / 11 at 96 dpi.
    double step = 0.05;
};

struct DrawnCaption {
    std::string text;        // what to draw
    double scale = 1.0;      // times the design font size
    bool shortened = false;  // the figure was rounded: the digits drawn are not all the caption's
};

// What to draw for `caption` in a label `labelWidth` pixels wide, with the
// decimal separator `separator` (',' or '.').
DrawnCaption FitCaption(std::string_view caption, double labelWidth, char separator, const CaptionWidth& width,
                        CaptionScales scales = {});

// `figure` rounded half away from zero to `decimals` decimals on its decimal
// string; a figure with no more decimals than that, or a text that is no
// figure, comes back as it is. A figure is [-]digits[separator digits]
// [E[-]digits].
//   "999,96", 1 -> "1000,0"     "2,5", 0 -> "3"     "-2,5", 0 -> "-3"
//   "9,99996E15", 3 -> "1,000E16"                   "-0,004", 2 -> "-0,00"
std::string RoundedFigure(std::string_view figure, int decimals, char separator);

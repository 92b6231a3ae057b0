// SPDX-License-Identifier: MIT
// A static text: left-justified or centred, in its own font and colour, as
// wide as its caption where it sizes itself. A result field (one with a
// hint) is an output element named by its hint, so a screen reader reaches
// its figure under that name.
//
// A label of fixed width draws a caption wider than itself as the shared
// rule says (CaptionFit.h), measured by the page in the label's own font:
// smaller, or rounded to the decimals that fit, never cut. The element's
// text stays the caption, for screen readers and for copying; the page
// draws the figure the rule chose over it.
#pragma once

#include <string>
#include <string_view>

#include "shared/Colour.h"
#include "web/Control.h"

class TLabel : public TGraphicControl {
public:
    TLabel(TWinControl* parent, const TDesign& design);

    // UTF-8; showing at once, the next read returns what was written.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    // The font colour as the window code sets and reads it; the design's
    // until code sets another.
    TColor FontColor() const { return colour_; }
    void SetFontColor(TColor colour) {
        if (colour == colour_) return;
        colour_ = colour;
        Page::SetFontColour(element_, colour);
    }

    // Chooses anew what is drawn, as the label's width or font on the page
    // may have changed; the window calls it first as it shows.
    void Refit();
    void Shown() {
        shown_ = true;
        Refit();
    }

private:
    std::string caption_;
    TColor colour_;
    bool autoSize_;
    bool shown_ = false;  // the window is on the page
    // What the page draws, as last told: the caption itself where empty.
    std::string drawn_;
    double drawnScale_ = 1.0;
    bool drawnRounded_ = false;
};

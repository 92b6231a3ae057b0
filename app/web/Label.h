// SPDX-License-Identifier: MIT
// A static text: left-justified or centred, in its own font and colour, as
// wide as its caption where it sizes itself. A result field (one with a
// hint) is an output element named by its hint, so a screen reader reaches
// its figure under that name.
#pragma once

#include <string>
#include <string_view>

#include "shared/Colour.h"
#include "web/Control.h"

class TLabel : public TGraphicControl {
public:
    TLabel(TWinControl* parent, const TDesign& design)
        : TGraphicControl(parent, design, Page::Kind::Label),
          caption_(design.caption ? design.caption : ""),
          colour_(design.fontColor >= 0 ? static_cast<TColor>(design.fontColor) : 0) {}

    // UTF-8; showing at once, the next read returns what was written.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption) {
        if (caption == caption_) return;
        caption_ = caption;
        Page::SetText(element_, caption_);
    }
    // The font colour as the window code sets and reads it; the design's
    // until code sets another.
    TColor FontColor() const { return colour_; }
    void SetFontColor(TColor colour) {
        if (colour == colour_) return;
        colour_ = colour;
        Page::SetFontColour(element_, colour);
    }

private:
    std::string caption_;
    TColor colour_;
};

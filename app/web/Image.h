// SPDX-License-Identifier: MIT
// A picture, unscaled at its top-left corner. The one picture of the window
// is the program icon, by the image size the form description names
// ("mainicon_32"); the page holds it.
#pragma once

#include "web/Control.h"

class TImage : public TGraphicControl {
public:
    TImage(TWinControl* parent, const TDesign& design) : TGraphicControl(parent, design, Page::Kind::Image) {}
};

// SPDX-License-Identifier: MIT
// A lowered box: shadow on the top and left edge, highlight on the bottom
// and right, one pixel each. Thin bevels of 3 pixels rule the window into
// its grid.
#pragma once

#include "web/Control.h"

class TBevel : public TGraphicControl {
public:
    TBevel(TWinControl* parent, const TDesign& design) : TGraphicControl(parent, design, Page::Kind::Bevel) {}
};

// SPDX-License-Identifier: MIT
// A lowered box drawn by its parent: shadow on the top and left edge,
// highlight on the bottom and right, one pixel each. Thin bevels of 3
// pixels rule the window into its grid.
#pragma once

#include "win32/Control.h"

class TBevel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(HDC dc) override;
};

// SPDX-License-Identifier: MIT
// The raised header panel: its own background colour, a one-pixel raised
// frame and its caption, left-justified and vertically centred, in its own
// font and colour, under the controls it holds.
#pragma once

#include "web/Control.h"

class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, const TDesign& design) : TWinControl(parent, design, Page::Kind::Panel) {}
};

// SPDX-License-Identifier: MIT
// The system's status bar with two panels at the design's place and size.
// Panel 0 is as wide as its design width says; the last panel reaches the
// right end of the bar. No size grip: the window cannot be resized.
#pragma once

#include <string>

#include "win32/Control.h"

class TStatusBar : public TWinControl {
public:
    TStatusBar(TWinControl* parent, const TDesign& design);

    // UTF-8. Setting the text a panel already shows changes nothing.
    void SetPanelText(int index, const std::string& text);
    const std::string& PanelText(int index) const { return texts_[index]; }

private:
    std::string texts_[2];
};

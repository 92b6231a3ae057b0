// SPDX-License-Identifier: MIT
// The status bar with two panels at the design's place and size. Panel 0 is
// as wide as its design width says; the last panel reaches the right end
// of the bar.
#pragma once

#include <string>

#include "web/Control.h"

class TStatusBar : public TWinControl {
public:
    TStatusBar(TWinControl* parent, const TDesign& design) : TWinControl(parent, design, Page::Kind::StatusBar) {
        for (int panel : {0, 1}) {
            texts_[panel] = design.panelTexts[panel] ? design.panelTexts[panel] : "";
            Page::SetPanelText(element_, panel, texts_[panel]);
        }
    }

    // UTF-8. Setting the text a panel already shows changes nothing.
    void SetPanelText(int index, const std::string& text) {
        if (texts_[index] == text) return;
        texts_[index] = text;
        Page::SetPanelText(element_, index, text);
    }
    const std::string& PanelText(int index) const { return texts_[index]; }

private:
    std::string texts_[2];
};

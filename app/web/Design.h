// SPDX-License-Identifier: MIT
// The design of one component as the form description gives it: what the
// generated setupUi (scripts/ui-to-web.py) hands each control. Texts are
// UTF-8; sizes are CSS pixels, which the browser already scales to the
// screen as the desktop scales from 96 dots per inch.
#pragma once

#include <cstdint>

struct TFontDesign {
    const char* family = nullptr;  // none: the parent's font
    int pointSize = 0;
    bool bold = false;
};

struct TDesign {
    const char* name = "";
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* caption = nullptr;  // a label's or panel's text, the window's caption
    const char* hint = nullptr;
    int showHint = -1;  // -1: as the parent says
    bool autoSize = false;
    bool centred = false;
    TFontDesign font;
    std::int64_t fontColor = -1;  // a TColor, or -1 for the system's text colour
    std::int64_t color = -1;      // a TColor, or -1 for the system's face colour
    const char* picture = nullptr;
    int panelWidths[2] = {0, 0};
    const char* panelTexts[2] = {nullptr, nullptr};
    bool visible = true;
};

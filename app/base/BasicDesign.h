// SPDX-License-Identifier: MIT
// The design of one component as the form description gives it: what the
// generated setupUi (scripts/form_description.py) hands each control of the
// Win32 and the web layer. The two differ only in how they spell a text:
// wide strings for Win32, UTF-8 for the web. Sizes are pixels at 96 dots
// per inch; the Win32 window scales them when it builds, the browser scales
// CSS pixels alike.
#pragma once

#include <cstdint>

template <class Char>
struct BasicFontDesign {
    const Char* family = nullptr;  // none: the parent's font
    int pointSize = 0;
    bool bold = false;
};

template <class Char>
struct BasicDesign {
    const char* name = "";
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const Char* caption = nullptr;  // a label's or panel's text, the window's caption
    const Char* hint = nullptr;
    int showHint = -1;  // -1: as the parent says
    bool autoSize = false;
    bool centred = false;
    BasicFontDesign<Char> font;
    std::int64_t fontColor = -1;  // a TColor, or -1 for the system's text colour
    std::int64_t color = -1;      // a TColor, or -1 for the system's face colour
    const char* picture = nullptr;
    int panelWidths[2] = {0, 0};
    const Char* panelTexts[2] = {nullptr, nullptr};
    bool visible = true;
};

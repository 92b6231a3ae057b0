// SPDX-License-Identifier: MIT
#include "win32/Label.h"

#include <algorithm>

#include "win32/HighContrast.h"
#include "win32/WideText.h"
#include "win32/WindowAccessibility.h"

namespace {
constexpr UINT kFormat = DT_EXPANDTABS | DT_NOPREFIX;
}

TLabel::TLabel(TWinControl* parent, const TDesign& design)
    : TGraphicControl(parent, design),
      shown_(design.caption != nullptr ? design.caption : L""),
      autoSize_(design.autoSize),
      centred_(design.centred),
      fontColor_(design.fontColor >= 0 ? static_cast<COLORREF>(design.fontColor) : 0),
      ownColor_(design.fontColor >= 0) {
    caption_ = Narrow(shown_);
    FitCaption();
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    shown_ = Widen(caption);
    Invalidate();
    FitCaption();
    NotifyCaptionChanged(*this);
}

void TLabel::SetFontColor(TColor colour) {
    if (ownColor_ && fontColor_ == colour) return;
    fontColor_ = colour;
    ownColor_ = true;
    Invalidate();
}

void TLabel::FitCaption() {
    if (!autoSize_) return;
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Font());
    RECT size{0, 0, 0, 0};
    DrawTextW(screen, shown_.c_str(), static_cast<int>(shown_.size()), &size, kFormat | DT_CALCRECT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const RECT& bounds = BoundsRect();
    SetBounds(RECT{bounds.left, bounds.top, bounds.left + size.right,
                   bounds.top + std::max<LONG>(size.bottom, metrics.tmHeight)});
    Invalidate();
}

void TLabel::Paint(HDC dc) {
    RECT bounds = BoundsRect();
    SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    if (ownColor_) {
        const HighContrast::TextColours colours = HighContrast::ForDesignColour(fontColor_);
        if (colours.filled && !shown_.empty()) {
            HBRUSH fill = CreateSolidBrush(colours.background);
            FillRect(dc, &bounds, fill);
            DeleteObject(fill);
        }
        SetTextColor(dc, colours.text);
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &bounds, kFormat | (centred_ ? DT_CENTER : DT_LEFT));
}

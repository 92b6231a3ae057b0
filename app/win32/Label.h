// SPDX-License-Identifier: MIT
// A static text drawn by its parent: left-justified or centred, in its own
// font and colour. With AutoSize on it takes the size of its caption,
// keeping its top-left corner.
#pragma once

#include <string>
#include <string_view>

#include "shared/Colour.h"
#include "win32/Control.h"

class TLabel : public TGraphicControl {
public:
    TLabel(TWinControl* parent, const TDesign& design);

    // UTF-8; showing at once, the next read returns what was written.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    void SetFontColor(TColor colour);
    TColor FontColor() const { return ownColor_ ? fontColor_ : GetSysColor(COLOR_WINDOWTEXT); }

    void Paint(HDC dc) override;

private:
    void FitCaption();

    std::string caption_;
    std::wstring shown_;
    bool autoSize_;
    bool centred_;
    COLORREF fontColor_;
    bool ownColor_;
};

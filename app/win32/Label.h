// SPDX-License-Identifier: MIT
// A static text drawn by its parent: left-justified or centred, in its own
// font and colour. With AutoSize on it takes the size of its caption,
// keeping its top-left corner. With AutoSize off (the result fields) a
// caption wider than the label is drawn as the shared rule says
// (CaptionFit.h): smaller, or rounded to the decimals that fit, never cut;
// the caption itself stays as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/Colour.h"
#include "win32/Control.h"

class TLabel : public TGraphicControl {
public:
    TLabel(TWinControl* parent, const TDesign& design);
    ~TLabel() override;

    // UTF-8; showing at once, the next read returns what was written.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    void SetFontColor(TColor colour);
    TColor FontColor() const { return ownColor_ ? fontColor_ : GetSysColor(COLOR_WINDOWTEXT); }

    // The hint, and the whole figure where the label draws it rounded.
    std::string TooltipText() const override;

    void Paint(HDC dc) override;

private:
    void SizeToCaption();
    // What is drawn is worked out when first needed (to paint the label or
    // show its tooltip), measured on `dc`: a caption the window replaces
    // before it shows (the design's placeholders) is never measured.
    void ChooseDrawnText(HDC dc) const;
    void ChooseDrawnTextOnScreen() const;
    // The label's font at `height` pixels (a GDI font height, negative for
    // the character height); the label's own font at its own height.
    HFONT FontOfHeight(int height) const;

    std::string caption_;
    std::wstring shown_;
    bool autoSize_;
    bool centred_;
    COLORREF fontColor_;
    bool ownColor_;
    // What is drawn: the text and the font height the rule chose, once
    // `fitted_`.
    mutable bool fitted_ = false;
    mutable std::wstring drawn_;
    mutable int drawnHeight_ = 0;
    mutable bool drawnRounded_ = false;
    struct ScaledFont {
        int height;
        HFONT font;
    };
    mutable std::vector<ScaledFont> scaledFonts_;  // owned
};

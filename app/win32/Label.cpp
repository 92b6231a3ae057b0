// SPDX-License-Identifier: MIT
#include "win32/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/NumberText.h"
#include "shared/CaptionFit.h"
#include "shared/HintText.h"
#include "win32/HighContrast.h"
#include "win32/WideText.h"
#include "win32/WindowAccessibility.h"

namespace {

// Draws a text caption, and for a label of fixed size has FitCaption choose the text and font
// scale that are drawn. A new caption clears fitted_; the next Paint or TooltipText then runs
// ChooseDrawnText once, and both use the text, height and rounded flag it stored. Labels that size
// themselves skip the fitting and take their bounds from the measured caption. Fonts made for
// other heights stay in scaledFonts_ until the label is destroyed.
constexpr UINT kFormat = DT_EXPANDTABS | DT_NOPREFIX;
// Pixels kept clear of the text on either side of a fixed label, so that no
// glyph touches its edge (where it would look cut).
constexpr int kClearance = 1;

// The font height of `font`, as its LOGFONT gives it.
int HeightOf(HFONT font) {
    LOGFONTW logFont{};
    GetObjectW(font, sizeof logFont, &logFont);
    return logFont.lfHeight;
}

// The width `text` takes in the font selected into `dc`, with the ink that
// its first and last glyphs put beyond their advance; centred, the wider
// overhang counts on both sides.
double TextWidth(HDC dc, const std::wstring& text) {
    if (text.empty()) return 0;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    double overhang = 0;
    ABCFLOAT first{};
    ABCFLOAT last{};
    if (GetCharABCWidthsFloatW(dc, text.front(), text.front(), &first) &&
        GetCharABCWidthsFloatW(dc, text.back(), text.back(), &last)) {
        // A negative A or C width is ink outside the advance: with -1.5 and -0.4 the overhang is
        // 1.5, rounded up to 2 below, so 4 pixels are added.
        overhang = std::max({0.0, -static_cast<double>(first.abcfA), -static_cast<double>(last.abcfC)});
    }
    return size.cx + 2 * std::ceil(overhang);
}

}  // namespace

TLabel::TLabel(TWinControl* parent, const TDesign& design)
    : TGraphicControl(parent, design),
      shown_(design.caption != nullptr ? design.caption : L""),
      autoSize_(design.autoSize),
      centred_(design.centred),
      fontColor_(design.fontColor >= 0 ? static_cast<COLORREF>(design.fontColor) : 0),
      ownColor_(design.fontColor >= 0) {
    caption_ = Narrow(shown_);
    SizeToCaption();
}

TLabel::~TLabel() {
    for (const ScaledFont& scaled : scaledFonts_) DeleteObject(scaled.font);
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    shown_ = Widen(caption);
    fitted_ = false;
    // Comes before SizeToCaption, which may change the bounds and then invalidates again for the
    // new ones.
    Invalidate();
    SizeToCaption();
    NotifyCaptionChanged(*this);
}

void TLabel::SetFontColor(TColor colour) {
    // ownColor_ is tested too because fontColor_ is 0 while no colour is set: black would
    // otherwise be taken as unchanged and the system's text colour would stay.
    if (ownColor_ && fontColor_ == colour) return;
    fontColor_ = colour;
    ownColor_ = true;
    Invalidate();
}

std::string TLabel::TooltipText() const {
    // The tooltip can be asked for before the new caption is painted, so the fitting must run
    // first for drawnRounded_ to match caption_.
    ChooseDrawnTextOnScreen();
    return ::TooltipText(Hint(), caption_, drawnRounded_);
}

void TLabel::SizeToCaption() {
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
    // The top-left corner stays put, and the height is at least one line of the font, even for an
    // empty caption.
    SetBounds(RECT{bounds.left, bounds.top, bounds.left + size.right,
                   bounds.top + std::max<LONG>(size.bottom, metrics.tmHeight)});
    Invalidate();
}

HFONT TLabel::FontOfHeight(int height) const {
    // The design font is returned as it is and never enters scaledFonts_, whose fonts the
    // destructor deletes.
    if (height == HeightOf(Font())) return Font();
    for (const ScaledFont& scaled : scaledFonts_) {
        if (scaled.height == height) return scaled.font;
    }
    LOGFONTW logFont{};
    GetObjectW(Font(), sizeof logFont, &logFont);
    logFont.lfHeight = height;
    // Zero lets GDI pick the width that suits the new height.
    logFont.lfWidth = 0;
    HFONT font = CreateFontIndirectW(&logFont);
    if (font == nullptr) return Font();
    scaledFonts_.push_back(ScaledFont{height, font});
    return font;
}

void TLabel::ChooseDrawnTextOnScreen() const {
    if (fitted_) return;
    HDC screen = GetDC(nullptr);
    ChooseDrawnText(screen);
    ReleaseDC(nullptr, screen);
}

void TLabel::ChooseDrawnText(HDC dc) const {
    if (fitted_) return;
    fitted_ = true;
    const int designHeight = HeightOf(Font());
    // These values stand for each early return below: the full caption in the design font.
    drawn_ = shown_;
    drawnHeight_ = designHeight;
    drawnRounded_ = false;
    // A label that sizes itself always holds its caption.
    if (autoSize_ || shown_.empty()) return;
    const int pixels = std::abs(designHeight);
    if (pixels == 0) return;

    // Measuring selects fonts into the caller's device context; RestoreDC puts its own font back.
    const int saved = SaveDC(dc);
    // The sign of the height is kept: -16 at a scale of 0.9 gives -14.4, rounded to -14.
    const auto heightAt = [designHeight](double scale) { return static_cast<int>(std::lround(designHeight * scale)); };
    const CaptionWidth width = [&](std::string_view text, double scale) {
        SelectObject(dc, FontOfHeight(heightAt(scale)));
        return TextWidth(dc, Widen(text));
    };
    const RECT& bounds = BoundsRect();
    CaptionScales scales;
    // GDI fonts come in whole pixels: one pixel of the font's height a step.
    scales.step = 1.0 / pixels;
    // A label 100 pixels wide offers 98 to the text, one pixel being kept clear on each side.
    const DrawnCaption drawn =
        FitCaption(caption_, bounds.right - bounds.left - 2 * kClearance, DecimalSeparator(), width, scales);
    RestoreDC(dc, saved);

    drawn_ = Widen(drawn.text);
    drawnHeight_ = heightAt(drawn.scale);
    drawnRounded_ = drawn.shortened;
}

void TLabel::Paint(HDC dc) {
    ChooseDrawnText(dc);
    RECT bounds = BoundsRect();
    SetBkMode(dc, TRANSPARENT);
    if (ownColor_) {
        const HighContrast::TextColours colours = HighContrast::ForDesignColour(fontColor_);
        // An empty caption gets no fill, so no bare bar of highlight colour appears.
        if (colours.filled && !shown_.empty()) {
            HBRUSH fill = CreateSolidBrush(colours.background);
            FillRect(dc, &bounds, fill);
            DeleteObject(fill);
        }
        SetTextColor(dc, colours.text);
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    SelectObject(dc, Font());
    if (drawnHeight_ != HeightOf(Font())) {
        // A smaller font keeps the design font's baseline.
        TEXTMETRICW design{};
        GetTextMetricsW(dc, &design);
        SelectObject(dc, FontOfHeight(drawnHeight_));
        TEXTMETRICW smaller{};
        GetTextMetricsW(dc, &smaller);
        // With ascents of 13 and 11 the top moves down by 2; bounds is a copy, so the label itself
        // stays where it is.
        bounds.top += design.tmAscent - smaller.tmAscent;
    }
    DrawTextW(dc, drawn_.c_str(), static_cast<int>(drawn_.size()), &bounds, kFormat | (centred_ ? DT_CENTER : DT_LEFT));
}

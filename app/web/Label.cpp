// SPDX-License-Identifier: MIT
#include "web/Label.h"

#include <utility>

#include "calc/NumberText.h"
#include "shared/CaptionFit.h"
#include "shared/HintText.h"
#include "shared/TooltipTimings.h"

namespace {
// CSS pixels kept clear of the text on either side of a fixed label, so that
// no glyph touches its edge (where it would look cut).
constexpr double kClearance = 1.0;
// The page draws any font size; half a CSS pixel apart is as fine as the
// eye tells sizes apart.
constexpr double kSizeStep = 0.5;
}  // namespace

TLabel::TLabel(TWinControl* parent, const TDesign& design)
    : TGraphicControl(parent, design, Page::Kind::Label),
      caption_(design.caption ? design.caption : ""),
      colour_(design.fontColor >= 0 ? static_cast<TColor>(design.fontColor) : 0),
      autoSize_(design.autoSize) {}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Page::SetText(element_, caption_);
    Refit();
}

void TLabel::Refit() {
    if (autoSize_) return;
    DrawnCaption drawn{caption_, 1.0, false};
    // Nothing is measured before the window shows (its layout is not there
    // yet; the window fits every label as it shows), nor for an empty caption.
    const double fontSize = shown_ && !caption_.empty() ? Page::FontSize(element_) : 0;
    if (fontSize > 0) {
        CaptionScales scales;
        scales.step = kSizeStep / fontSize;
        drawn = FitCaption(
            caption_, Page::LabelWidth(element_) - 2 * kClearance, DecimalSeparator(),
            [this](std::string_view text, double scale) { return Page::TextWidth(element_, text, scale); }, scales);
    }
    // The caption itself, whole, is drawn by the element's own text.
    const bool whole = drawn.text == caption_ && drawn.scale == 1.0;
    std::string shown = whole ? std::string() : drawn.text;
    if (shown != drawn_ || drawn.scale != drawnScale_) {
        drawn_ = std::move(shown);
        drawnScale_ = drawn.scale;
        Page::SetDrawnText(element_, whole, drawn_, drawnScale_);
    }
    // The tooltip of a rounded figure names it whole; once it is drawn whole
    // again, the tooltip is the hint alone.
    const bool tooltipChanges = drawn.shortened || drawnRounded_;
    drawnRounded_ = drawn.shortened;
    if (tooltipChanges && !Hint().empty() && ShowHint()) {
        Page::SetTooltip(element_, TooltipText(Hint(), caption_, drawnRounded_), kTooltipShowMs, kTooltipHideMs);
    }
}

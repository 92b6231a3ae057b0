// SPDX-License-Identifier: MIT
// A control's hint may hold a short part for its tooltip and a long part for
// the status bar: "short|long". A text without "|" is both parts.
#pragma once

#include <string>
#include <string_view>

// "short|long" -> "long"
constexpr std::string_view LongHintPart(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

// "short|long" -> "short"
constexpr std::string_view ShortHintPart(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(0, bar);
}

// The tooltip of a control: the hint's short part, and where the control is
// a result label that draws its caption rounded, the whole figure after it
// (without its pad spaces), so the digits not drawn can still be read:
//   "Bestand nach Zukauf", "1380,468672", rounded -> "Bestand nach Zukauf: 1380,468672"
//   "Bestand nach Zukauf", "1380,47", not rounded -> "Bestand nach Zukauf"
inline std::string TooltipText(std::string_view hint, std::string_view caption, bool drawnRounded) {
    std::string text(ShortHintPart(hint));
    if (!drawnRounded) return text;
    const auto end = caption.find_last_not_of(' ');
    const std::string_view figure = end == std::string_view::npos ? std::string_view() : caption.substr(0, end + 1);
    if (!text.empty()) text += ": ";
    text += figure;
    return text;
}

// SPDX-License-Identifier: MIT
// A control's hint may hold a short part for its tooltip and a long part for
// the status bar: "short|long". A text without "|" is both parts.
#pragma once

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

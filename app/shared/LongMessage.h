// SPDX-License-Identifier: MIT
// Which error messages the platform's plain box shows well. A longer one,
// one with a word too long to wrap, or one with more line breaks than
// these, goes into a scrolling area sized to the screen instead, so that the
// box and its OK button always fit, however long the quoted text is.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kPlainBoxLimit = 300;
inline constexpr std::size_t kLongestWrappableWord = 60;
inline constexpr std::size_t kMostLineBreaks = 10;

constexpr bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// `message` in UTF-16; `isSpace` is the platform's test for a blank.
template <class IsSpace>
bool FitsAPlainBox(std::u16string_view message, IsSpace isSpace) {
    if (message.size() > kPlainBoxLimit) return false;
    std::size_t word = 0;
    std::size_t lineBreaks = 0;
    for (const char16_t c : message) {
        if (IsLineBreak(c) && ++lineBreaks > kMostLineBreaks) return false;
        word = isSpace(c) ? 0 : word + 1;
        if (word > kLongestWrappableWord) return false;
    }
    return true;
}

// SPDX-License-Identifier: MIT
#include "win32/WideText.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace {
// The conversion functions take an int length, and -1 would mean a text ended by a null, so a
// larger size is refused rather than wrapped.
int Length(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("Text zu lang");
    return static_cast<int>(size);
}
}  // namespace

// The first call counts, the second fills: the 7 bytes of "Größe" give 5 units. The functions fail
// on length 0, hence the early return.
std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = Length(utf8.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), count);
    return text;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = Length(utf16.size());
    // For UTF-8 the last two arguments must be null.
    const int count = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), count, nullptr, nullptr);
    return text;
}

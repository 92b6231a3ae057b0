// SPDX-License-Identifier: MIT
#include "win32/LongWordBreak.h"

namespace {

// Blanks separate words; a line break too, whose CR and LF then stay
// together in the run of blanks between two words.
bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Whether a word begins at `at`, that is, whether a line may begin there: at
// the text's ends, after a blank, and between any two characters of a long
// word.
bool BeginsWord(const wchar_t* text, int at, int length) {
    if (at <= 0 || at >= length) return true;
    if (IsBlank(text[at])) return false;
    if (IsBlank(text[at - 1])) return true;
    int first = at - 1;
    while (first > 0 && !IsBlank(text[first - 1])) --first;
    int end = at + 1;
    while (end < length && !IsBlank(text[end])) ++end;
    return end - first >= kLongWord;
}

}  // namespace

int CALLBACK BreakLongWords(LPWSTR text, int position, int length, int code) {
    if (text == nullptr || length <= 0) return 0;
    if (position < 0) position = 0;
    if (position > length) position = length;
    switch (code) {
        case WB_ISDELIMITER: return position < length && IsBlank(text[position]) ? TRUE : FALSE;
        case WB_LEFT:
            // The nearest beginning of a word before `position`.
            do --position;
            while (position > 0 && !BeginsWord(text, position, length));
            return position < 0 ? 0 : position;
        case WB_RIGHT:
            // The nearest beginning of a word after `position`.
            do ++position;
            while (position < length && !BeginsWord(text, position, length));
            return position > length ? length : position;
        default: return 0;
    }
}

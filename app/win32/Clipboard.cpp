// SPDX-License-Identifier: MIT
#include "win32/Clipboard.h"

#include <algorithm>

// Replaces the clipboard's content with a null-terminated copy of the text; does nothing when the
// clipboard cannot be opened.
void CopyToClipboard(HWND owner, std::wstring_view text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        // On success the system owns the memory, so only a failure frees it here.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

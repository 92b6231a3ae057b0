// SPDX-License-Identifier: MIT
// A text onto the clipboard, as the system's controls put one there
// (CF_UNICODETEXT), for the error box's Ctrl+C and the tools that paste.
#pragma once

#include <windows.h>

#include <string_view>

void CopyToClipboard(HWND owner, std::wstring_view text);

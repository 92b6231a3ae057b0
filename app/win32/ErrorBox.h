// SPDX-License-Identifier: MIT
// The modal error box: the message, the caption, the system's error icon
// and a single OK button, owned by `owner`, which is disabled while the box
// is open and active again after it.
//
// A message that fits is shown by the system's message box. One that does
// not (over 300 characters, a word over 60 or more than 10 line breaks,
// as a pasted text quoted in a conversion error can be) goes to a box of
// the same parts whose text scrolls: the system's box grows with its text,
// beyond the screen and its OK button out of reach, and does not wrap a
// word wider than itself. Every character of the message is shown either way.
#pragma once

#include <windows.h>

#include <string>

void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message);

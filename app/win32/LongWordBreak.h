// SPDX-License-Identifier: MIT
// A word-break procedure (EM_SETWORDBREAKPROC) for a multi-line edit control
// that shows a message quoting what was typed: it breaks lines at blanks, as
// the control does by itself, and inside a word of kLongWord characters or
// more after any character, so that no word is wider than the control.
// Wine's edit control hides the end of a line that has a word wider than
// itself followed by other words (the rest of such a line is never drawn),
// and the end of an error message is what tells what went wrong. No message
// of the program has a word of its own that long; a quoted text has.
// The text stays as it is: copied and read aloud, it is the message.
#pragma once

#include <windows.h>

inline constexpr int kLongWord = 20;

int CALLBACK BreakLongWords(LPWSTR text, int position, int length, int code);

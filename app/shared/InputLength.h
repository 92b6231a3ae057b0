// SPDX-License-Identifier: MIT
// The most characters an input field holds, on both platforms. Long enough
// for any number a person types or pastes: the largest finite Number written
// out in full has 4,933 digits, and a sign, a separator and an exponent fit
// beside them. Short enough that the platforms' own fields stay quick: at
// this length a paste and a keystroke with its repaint take a few
// milliseconds in Qt's line edit (a second each with a million characters),
// and the system's edit control, whose time grows with the square of the
// length under Wine, still repaints a keystroke in well under a tenth of a
// second there (measured with bench/app/LongTextProbe.cpp and
// bench/windows/LongTextProbe.cpp). A longer paste is cut here, as the
// platform's field cuts it.
#pragma once

inline constexpr int kInputLengthLimit = 5000;

// SPDX-License-Identifier: MIT
// The most characters an input field holds, on both platforms. Long enough
// for any number a person types or pastes: the largest finite Number written
// out in full has 4,933 digits, and a sign, a separator and an exponent fit
// beside them. Short enough that the platforms' own fields stay quick: at
// this length a paste and every keystroke after it, repaint included, take
// well under a tenth of a second in Qt's line edit, where a million
// characters took a second per keystroke, and the system's edit control
// under Wine grows with the square of the length. A longer paste is cut
// here, as the platform's field cuts it.
#pragma once

inline constexpr int kInputLengthLimit = 8192;

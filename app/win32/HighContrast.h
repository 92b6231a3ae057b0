// SPDX-License-Identifier: MIT
// High contrast: where the user has chosen a high-contrast scheme, the
// window follows the platform's rule for it and draws every text of its own
// in the scheme's colours instead of the design's (sky blue header, green,
// red, blue and black results), which may vanish on the scheme's face:
//
//   header              the scheme's face and button text
//   a gain (green)      the scheme's hyperlink colour (COLOR_HOTLIGHT)
//   a loss (red)        the scheme's selected-text colours, text on its
//                       highlight (COLOR_HIGHLIGHTTEXT on COLOR_HIGHLIGHT)
//   every other text    the scheme's text colour (COLOR_WINDOWTEXT)
//
// so that gains, losses and the other values stay apart by the colours the
// user chose. Outside high contrast the design's colours stand.
#pragma once

#include "win32/Types.h"

namespace HighContrast {

// Whether the user's colours are a high-contrast scheme. Cached; Refresh
// after the system's colours or settings changed.
bool On();
void Refresh();

// How a text whose design colour is `design` is drawn: in `text`, on
// `background` where `filled`, else on whatever its parent painted.
struct TextColours {
    COLORREF text;
    COLORREF background;
    bool filled;
};
TextColours ForDesignColour(COLORREF design);

}  // namespace HighContrast

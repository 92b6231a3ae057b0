// SPDX-License-Identifier: MIT
// The colours the window was designed on: a light button face, white input
// fields and black text. The result colours (blue, green, red, black) are
// fixed and only readable on that light face, so the main window keeps it
// whatever the desktop's theme; a dark theme would leave the euro values
// and the average price close to invisible.
#pragma once

#include <QPalette>

QPalette DesignPalette();

// SPDX-License-Identifier: MIT
// The window's colours as Qt paints them.
#pragma once

#include <QColor>

#include "shared/Colour.h"

inline QColor QColorOf(TColor colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }
inline TColor TColorOf(const QColor& colour) {
    return ColourFromRgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                         static_cast<std::uint8_t>(colour.blue()));
}

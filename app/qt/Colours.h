// SPDX-License-Identifier: MIT
// The window's colours as Qt paints them.
#pragma once

#include <QColor>

#include "Colour.h"

inline QColor QColorOf(TColor colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

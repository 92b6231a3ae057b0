// SPDX-License-Identifier: MIT
// The platform's named colours that the window sets from code: green for a
// gain (or no change) and red for a loss.
#pragma once

#include <QColor>

inline const QColor clGreen(0, 128, 0);
inline const QColor clRed(255, 0, 0);

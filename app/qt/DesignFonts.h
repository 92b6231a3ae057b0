// SPDX-License-Identifier: MIT
// The window's fonts are Windows fonts ("MS Sans Serif", "Arial"), which a
// Linux system lacks. Debian fonts with their metrics stand in for them, so
// that the window's layout holds: Liberation Sans, else Arimo, else DejaVu
// Sans, the first of them that is installed.
#pragma once

#include <QFont>

// Tells Qt the stand-ins of each design family, for any font that names one.
void InsertDesignFontSubstitutions();

// The design's font with the installed stand-in as its family, where it
// names a family of the design; any other font as it is. The window's
// controls take their fonts through this: Qt finds an installed family at
// once, while for a family it lacks it first asks fontconfig for that
// family's fallbacks, and then for the substitute's, before it takes the
// substitute (some 2.5 million instructions each, at start-up).
QFont WithInstalledStandIn(const QFont& design);

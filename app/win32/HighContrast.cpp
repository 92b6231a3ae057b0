// SPDX-License-Identifier: MIT
#include "win32/HighContrast.h"

#include <algorithm>
#include <cmath>

#include "shared/Colour.h"

namespace {

int cached = -1;  // -1: not yet asked

// Relative luminance as the contrast ratio of WCAG defines it.
double Luminance(COLORREF colour) {
    const auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool AskSystem() {
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) &&
        (settings.dwFlags & HCF_HIGHCONTRASTON) != 0)
        return true;
    // Wine never reports the switch; its high-contrast schemes are the
    // system colours alone. Black and white for face and text (a ratio of
    // about 21:1) is what every such scheme has and no ordinary one: the
    // standard faces are greys (18:1 at most).
    return ContrastRatio(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)) >= 20.0;
}

}  // namespace

namespace HighContrast {

bool On() {
    if (cached < 0) cached = AskSystem() ? 1 : 0;
    return cached == 1;
}

void Refresh() { cached = -1; }

TextColours ForDesignColour(COLORREF design) {
    if (!On()) return {design, 0, false};
    if (design == clGreen) return {GetSysColor(COLOR_HOTLIGHT), 0, false};
    if (design == clRed) return {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT), true};
    return {GetSysColor(COLOR_WINDOWTEXT), 0, false};
}

}  // namespace HighContrast

// SPDX-License-Identifier: MIT
// Colours as the window code names them. A colour is held as Windows lays
// out a COLORREF (0x00BBGGRR), so the Win32 layer uses it as it stands and
// the Qt layer takes it apart.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

constexpr TColor ColourFromRgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(red) | static_cast<TColor>(green) << 8 | static_cast<TColor>(blue) << 16;
}
constexpr std::uint8_t RedOf(TColor colour) { return static_cast<std::uint8_t>(colour & 0xFF); }
constexpr std::uint8_t GreenOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 8 & 0xFF); }
constexpr std::uint8_t BlueOf(TColor colour) { return static_cast<std::uint8_t>(colour >> 16 & 0xFF); }

// The named colours the window sets from code.
constexpr TColor clGreen = ColourFromRgb(0, 128, 0);  // a gain, or no change
constexpr TColor clRed = ColourFromRgb(255, 0, 0);    // a loss

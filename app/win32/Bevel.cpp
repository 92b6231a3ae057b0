// SPDX-License-Identifier: MIT
#include "win32/Bevel.h"

namespace {
// Paints a box's edge as four one-pixel strips in system colours; FillRect leaves out the right
// and bottom coordinates.
void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour) {
    const RECT r{left, top, right, bottom};
    FillRect(dc, &r, GetSysColorBrush(colour));
}
}  // namespace

void TBevel::Paint(HDC dc) {
    const RECT& r = BoundsRect();
    Fill(dc, r.left, r.top, r.right, r.top + 1, COLOR_BTNSHADOW);
    Fill(dc, r.left, r.top, r.left + 1, r.bottom, COLOR_BTNSHADOW);
    // Drawn last, the highlight takes the top right and bottom left corners.
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
    Fill(dc, r.right - 1, r.top, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
}

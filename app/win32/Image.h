// SPDX-License-Identifier: MIT
// A picture drawn by its parent, unscaled at its top-left corner. The one
// picture of the window is the program icon, by the image size the form
// description names ("mainicon_32", "mainicon_16").
#pragma once

#include "win32/Control.h"

class TImage : public TGraphicControl {
public:
    TImage(TWinControl* parent, const TDesign& design);
    ~TImage() override;
    void Paint(HDC dc) override;

private:
    HICON icon_ = nullptr;
    int size_ = 32;
};

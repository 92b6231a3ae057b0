// SPDX-License-Identifier: MIT
// A raised panel with a system window of its own that paints its own
// background colour (also under visual styles), a one-pixel raised frame
// and its caption, left-justified and vertically centred, in its own font
// and colour; then the graphic controls it holds.
#pragma once

#include <string>

#include "win32/Control.h"

class TPanel : public TWinControl {
public:
    TPanel(TWinControl* parent, const TDesign& design);
    ~TPanel() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    std::wstring caption_;
    HBRUSH background_;
    COLORREF fontColor_;
};

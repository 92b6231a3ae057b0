// SPDX-License-Identifier: MIT
#include "win32/Image.h"

#include <string_view>

// Loads the program's icon when the design's picture name starts with "mainicon_", at 16 pixels
// for the ending "_16" and otherwise at 32; with no icon loaded, Paint draws nothing.
TImage::TImage(TWinControl* parent, const TDesign& design) : TGraphicControl(parent, design) {
    const std::string_view picture = design.picture != nullptr ? design.picture : "";
    if (picture.rfind("mainicon_", 0) != 0) return;
    size_ = picture.ends_with("_16") ? 16 : 32;
    icon_ = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size_, size_, LR_DEFAULTCOLOR));
}

TImage::~TImage() {
    // Loaded without LR_SHARED, so this object has to destroy it.
    if (icon_ != nullptr) DestroyIcon(icon_);
}

void TImage::Paint(HDC dc) {
    if (icon_ == nullptr) return;
    const RECT& r = BoundsRect();
    DrawIconEx(dc, r.left, r.top, icon_, size_, size_, 0, nullptr, DI_NORMAL);
}

// SPDX-License-Identifier: MIT
#include "win32/Control.h"

#include "shared/HintText.h"
#include "win32/WideText.h"

namespace {
// The property that ties a system window to its control.
constexpr wchar_t kControlProperty[] = L"Dizidozivuzude.TControl";
}  // namespace

// The host comes from the parent, which therefore must not be null. A null hint becomes an empty
// string; without a font family font_ stays null, and Font() goes on to the parent.
TControl::TControl(TWinControl* parent, const TDesign& design)
    : parent_(parent),
      host_(&parent->Host()),
      name_(design.name),
      hint_(design.hint != nullptr ? Narrow(design.hint) : std::string()),
      showHint_(design.showHint) {
    bounds_ = host_->ScaleRect(design.left, design.top, design.width, design.height);
    if (design.font.family != nullptr) font_ = host_->FontFor(design.font);
}

// The design's position and size are not applied here. Without a font family the earlier font
// stays.
void TControl::SetDesign(const TDesign& design) {
    name_ = design.name;
    hint_ = design.hint != nullptr ? Narrow(design.hint) : std::string();
    showHint_ = design.showHint;
    if (design.font.family != nullptr) font_ = host_->FontFor(design.font);
}

// The nearest control with a setting of its own decides; a negative value means none. With -1
// here, 0 on the parent and 1 above it, the answer is false.
bool TControl::ShowHint() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (control->showHint_ >= 0) return control->showHint_ != 0;
    }
    return false;
}

std::string TControl::TooltipText() const { return std::string(ShortHintPart(hint_)); }

HFONT TControl::Font() const {
    for (const TControl* control = this; control != nullptr; control = control->parent_) {
        if (control->font_ != nullptr) return control->font_;
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Without a window of its own, the control invalidates its rectangle in the parent's, whose client
// area bounds_ refers to.
void TControl::Invalidate() {
    if (parent_ != nullptr && parent_->Handle() != nullptr) InvalidateRect(parent_->Handle(), &bounds_, TRUE);
}

TGraphicControl::TGraphicControl(TWinControl* parent, const TDesign& design) : TControl(parent, design) {
    // The list does not own the control, which must stay alive as long as the parent paints or
    // searches its children.
    parent->graphicChildren_.push_back(this);
}

TWinControl::~TWinControl() {
    if (handle_ != nullptr) {
        // Removed before the window is destroyed: messages sent during DestroyWindow must not
        // find, through FromHandle, a control whose derived part is already gone.
        RemovePropW(handle_, kControlProperty);
        DestroyWindow(handle_);
    }
}

TWinControl* TWinControl::FromHandle(HWND handle) {
    // Only a window of this process holds a control of this process: a
    // second running copy of the program marks its windows alike.
    DWORD process = 0;
    if (handle == nullptr || GetWindowThreadProcessId(handle, &process) == 0 || process != GetCurrentProcessId()) {
        return nullptr;
    }
    return static_cast<TWinControl*>(GetPropW(handle, kControlProperty));
}

void TWinControl::Attach(HWND handle) {
    handle_ = handle;
    // Stored as a TWinControl*, the very type FromHandle casts the property back to.
    SetPropW(handle, kControlProperty, this);
}

TControl* TWinControl::GraphicChildAt(POINT clientPoint) const {
    // Backwards, since the child painted last lies on top.
    for (auto child = graphicChildren_.rbegin(); child != graphicChildren_.rend(); ++child) {
        if (PtInRect(&(*child)->BoundsRect(), clientPoint)) return *child;
    }
    return nullptr;
}

void TWinControl::SetFocus() {
    if (handle_ != nullptr) ::SetFocus(handle_);
}

void TWinControl::Invalidate() {
    if (handle_ != nullptr) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::PaintGraphicChildren(HDC dc) const {
    for (TControl* child : graphicChildren_) {
        // Each draws inside its own bounds only, as its parent clips it.
        const int saved = SaveDC(dc);
        const RECT& r = child->BoundsRect();
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        child->Paint(dc);
        // Lifts the clipping again; otherwise the next child could draw only where its bounds
        // overlap this one's.
        RestoreDC(dc, saved);
    }
}

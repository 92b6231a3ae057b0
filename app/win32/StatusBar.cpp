// SPDX-License-Identifier: MIT
#include "win32/StatusBar.h"

#include <commctrl.h>

#include "win32/WideText.h"
#include "win32/WindowAccessibility.h"
#include "calc/Errors.h"

// Creates the system's control and attaches it before anything uses Handle(): the subclass that
// answers screen readers needs it, and so does SetPanelText. The parts are set before the texts,
// which are sent to a part by its index.
TStatusBar::TStatusBar(TWinControl* parent, const TDesign& design) : TWinControl(parent, design) {
    const RECT& r = BoundsRect();
    // The design places the bar; the control must not move or size itself.
    HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr,
                               WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, r.left,
                               r.top, r.right - r.left, r.bottom - r.top, parent->Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (bar == nullptr) throw Exception("Statuszeile nicht erzeugt");
    Attach(bar);
    MakeStatusBarAccessible(*this);
    int rightEdges[2] = {Host().Scale(design.panelWidths[0]), -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
    for (int i = 0; i < 2; ++i) {
        // A null design text leaves the panel empty, as it began.
        if (design.panelTexts[i] != nullptr) SetPanelText(i, Narrow(design.panelTexts[i]));
    }
}

// The index must be 0 or 1; it is not checked. The text is stored before the notification, so a
// reader that asks back gets the new one from PanelText. SendMessageW returns only when the bar
// has handled the text, so the temporary wide string lives long enough.
void TStatusBar::SetPanelText(int index, const std::string& text) {
    if (text == texts_[index]) return;
    texts_[index] = text;
    SendMessageW(Handle(), SB_SETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(Widen(text).c_str()));
    NotifyPanelTextChanged(*this, index);
}

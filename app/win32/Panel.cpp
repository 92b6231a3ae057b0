// SPDX-License-Identifier: MIT
#include "win32/Panel.h"

#include "win32/HighContrast.h"
#include "win32/WindowAccessibility.h"
#include "calc/Errors.h"

namespace {
constexpr wchar_t kClassName[] = L"TPanel";

// A window class is registered once for the process, so the second and later panels find it and
// return early. cbSize has to be set before the query, which reads it.
void RegisterPanelClass(WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}
}  // namespace

// A negative design colour selects the system's: the button face for the background, the button
// text for the caption. The window is created from the finished caption, so its window text is the
// one WindowAccessible reads as the header's name.
TPanel::TPanel(TWinControl* parent, const TDesign& design)
    : TWinControl(parent, design),
      caption_(design.caption != nullptr ? design.caption : L""),
      background_(design.color >= 0 ? CreateSolidBrush(static_cast<COLORREF>(design.color))
                                    : GetSysColorBrush(COLOR_BTNFACE)),
      fontColor_(design.fontColor >= 0 ? static_cast<COLORREF>(design.fontColor) : GetSysColor(COLOR_BTNTEXT)) {
    RegisterPanelClass(&TPanel::WindowProc);
    const RECT& r = BoundsRect();
    HWND panel = CreateWindowExW(0, kClassName, caption_.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left,
                                 r.top, r.right - r.left, r.bottom - r.top, parent->Handle(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    if (panel == nullptr) throw Exception("Feld nicht erzeugt");
    Attach(panel);
}

TPanel::~TPanel() { DeleteObject(background_); }  // a system brush ignores it

// Messages for which FromHandle finds no panel, and a WM_GETOBJECT that AnswerAsHeader declines,
// go on to the default procedure.
LRESULT CALLBACK TPanel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* panel = static_cast<TPanel*>(TWinControl::FromHandle(window));
    if (panel != nullptr && message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint marks the window as painted; without it WM_PAINT would come again and again.
        // EndPaint has to follow it, so only the drawing itself runs inside Guarded.
        HDC dc = BeginPaint(window, &paint);
        panel->Host().Guarded([&] { panel->Paint(dc); });
        EndPaint(window, &paint);
        return 0;
    }
    if (panel != nullptr && message == WM_ERASEBKGND) return 1;  // Paint fills it all
    if (panel != nullptr && message == WM_GETOBJECT) {
        if (const auto answer = AnswerAsHeader(*panel, wParam, lParam)) return *answer;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The order matters: the face covers the whole client area, the bevel goes over it and shrinks `r`
// to its inside, and the caption is centred in what remains. DT_NOPREFIX draws an ampersand as
// itself.
void TPanel::Paint(HDC dc) {
    RECT r{};
    GetClientRect(Handle(), &r);
    // High contrast: the scheme's face and text, not the design's sky blue.
    const bool highContrast = HighContrast::On();
    FillRect(dc, &r, highContrast ? GetSysColorBrush(COLOR_BTNFACE) : background_);
    // The raised outer bevel: highlight on top and left, shadow below and right.
    DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
    SelectObject(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, highContrast ? GetSysColor(COLOR_BTNTEXT) : fontColor_);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &r,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX);
    PaintGraphicChildren(dc);
}

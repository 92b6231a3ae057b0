// SPDX-License-Identifier: MIT
#include "win32/Form.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/HighContrast.h"
#include "shared/HintText.h"
#include "shared/TooltipTimings.h"
#include "win32/WideText.h"
#include "win32/WindowAccessibility.h"
#include "calc/Errors.h"

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr int kDesignPixelsPerInch = 96;


int FontHeight(int pointSize, int pixelsPerInch) { return -MulDiv(pointSize, pixelsPerInch, 72); }

HFONT MakeFont(const wchar_t* family, int height, bool bold) {
    return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family);
}

// The text height (ascent plus descent) of a font on the screen.
int TextHeight(const TFontDesign& design, int pixelsPerInch) {
    HDC screen = GetDC(nullptr);
    HFONT font = MakeFont(design.family, FontHeight(design.pointSize, pixelsPerInch), design.bold);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

ATOM RegisterFormClass(const std::wstring& name) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, name.c_str(), &windowClass)) return 1;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcW;  // until the window is tied to its object
    windowClass.hInstance = instance;
    // No icon of its own: the caption bar shows the program's.
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name.c_str();
    return RegisterClassExW(&windowClass);
}

}  // namespace

TForm::TForm(TComponent* Owner) : TWinControl(static_cast<TControlHost&>(*this)), owner_(dynamic_cast<TFormOwner*>(Owner)) {}

TForm::~TForm() {
    // The controls go before the window that holds them.
    components_.clear();
    if (Handle() != nullptr) SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    for (const Font& font : fonts_) DeleteObject(font.handle);
}

void TForm::LoadDesign(const TDesign& design) {
    HDC screen = GetDC(nullptr);
    pixelsPerInch_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (pixelsPerInch_ != kDesignPixelsPerInch && design.font.family != nullptr) {
        scaleDenominator_ = TextHeight(design.font, kDesignPixelsPerInch);
        scaleNumerator_ = TextHeight(design.font, pixelsPerInch_);
        if (scaleDenominator_ <= 0 || scaleNumerator_ <= 0) scaleNumerator_ = scaleDenominator_ = 1;
    }
    SetDesign(design);

    const std::wstring className = L"T" + Widen(design.name);
    if (RegisterFormClass(className) == 0) throw Exception("Fensterklasse nicht registriert");
    RECT outer{0, 0, Scale(design.width), Scale(design.height)};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    HWND window = CreateWindowExW(kExStyle, className.c_str(), design.caption != nullptr ? design.caption : L"",
                                  kStyle, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                                  owner_ != nullptr ? owner_->Handle() : nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
    if (window == nullptr) throw Exception("Fenster nicht erzeugt");
    Attach(window);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm::WindowProc));
}

int TForm::Scale(int designPixels) const { return MulDiv(designPixels, scaleNumerator_, scaleDenominator_); }

HFONT TForm::FontFor(const TFontDesign& design) {
    const int height = FontHeight(design.pointSize, pixelsPerInch_);
    for (const Font& font : fonts_) {
        if (font.family == design.family && font.height == height && font.bold == design.bold) return font.handle;
    }
    HFONT handle = MakeFont(design.family, height, design.bold);
    fonts_.push_back(Font{design.family, height, design.bold, handle});
    return handle;
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> order) {
    tabOrder_.assign(order.begin(), order.end());
    // The system's own order of the child windows follows, for tools that walk it.
    HWND previous = HWND_TOP;
    for (TWinControl* control : tabOrder_) {
        SetWindowPos(control->Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = control->Handle();
    }
}

void TForm::Settled() {
    if (settled_) return;
    settled_ = true;
    HWND tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    if (tooltip == nullptr) return;  // no tooltips, but a working window
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(kTooltipShowMs, 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(kTooltipHideMs, 0));
    SendMessageW(tooltip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(kTooltipReshowMs, 0));
    for (const auto& component : components_) {
        const auto* control = dynamic_cast<const TControl*>(component.get());
        if (control != nullptr && !control->Hint().empty() && control->ShowHint()) AddTooltip(tooltip, *control);
    }
}

void TForm::AddTooltip(HWND tooltip, const TControl& control) {
    std::wstring text = Widen(control.TooltipText());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = control.Parent()->Handle();
    tool.lpszText = text.data();
    if (const auto* windowed = dynamic_cast<const TWinControl*>(&control)) {
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.uId = reinterpret_cast<UINT_PTR>(windowed->Handle());
    } else {
        tool.uFlags = TTF_SUBCLASS;
        tool.uId = reinterpret_cast<UINT_PTR>(&control);
        tool.rect = control.BoundsRect();
        // A result's tooltip follows its caption (the whole figure of a
        // rounded one): the window is asked for the text each time it shows.
        if (control.Parent() == this) tool.lpszText = LPSTR_TEXTCALLBACKW;
    }
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

bool TForm::TooltipTextAsked(NMHDR* header) {
    if (header->code != TTN_GETDISPINFOW) return false;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    if ((info->uFlags & TTF_IDISHWND) != 0) return false;
    for (const auto& component : components_) {
        const auto* control = dynamic_cast<const TControl*>(component.get());
        if (control == nullptr || reinterpret_cast<UINT_PTR>(control) != header->idFrom) continue;
        tooltipText_ = Widen(control->TooltipText());
        info->lpszText = tooltipText_.data();
        return true;
    }
    return false;
}

void TForm::HandleException() noexcept {
    if (owner_ != nullptr) owner_->HandleException();
}

std::string TForm::Caption() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void TForm::SetCaption(std::string_view caption) { SetWindowTextW(Handle(), Widen(caption).c_str()); }

void TForm::Show(int showCommand) {
    // The first time, the window goes to the middle of the desktop as it
    // appears, in the same step.
    const bool first = ShowingFirstTime();
    const POINT place = first ? DesktopCentrePlace() : POINT{};
    const UINT move = first ? 0 : SWP_NOMOVE;
    if (showCommand == SW_SHOWMAXIMIZED) {
        if (first) SetWindowPos(Handle(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
    } else {
        // Not ShowWindow: the system may take the first ShowWindow of a
        // process to mean the show command it was started with, and here
        // every command but "maximised" means "normal".
        SetWindowPos(Handle(), HWND_TOP, place.x, place.y, 0, 0, move | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(Handle());
    }
    UpdateWindow(Handle());
}

POINT TForm::DesktopCentrePlace() const {
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Never at a negative coordinate, also on a desktop smaller than the window.
    return POINT{std::max(0, (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2),
                 std::max(0, (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2)};
}

bool TForm::SelectNext(bool forward) {
    TWinControl* next = NextInTabOrder(TWinControl::FromHandle(GetFocus()), forward);
    if (next == nullptr) return false;
    next->SetFocus();
    return true;
}

bool TForm::Entered(TWinControl* control) {
    if (control == activeControl_) return false;
    activeControl_ = control;
    return true;
}

void TForm::Activated(bool active) {
    if (!active) {
        // The field that had the focus gets it back when the window is
        // active again, after an error box for instance.
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(Handle(), focus)) focusWhileInactive_ = focus;
        return;
    }
    FocusField();
}

void TForm::ColoursChanged() {
    // A high-contrast scheme switched on or off: every text of ours anew.
    HighContrast::Refresh();
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void TForm::FocusField() {
    // The field that had the focus last, else the first in tab order. A
    // minimised window takes no focus; it gets it again when restored.
    if (IsIconic(Handle())) return;
    if (activeControl_ != nullptr) {
        activeControl_->SetFocus();
    } else if (focusWhileInactive_ != nullptr && IsWindow(focusWhileInactive_)) {
        ::SetFocus(focusWhileInactive_);
    } else if (!tabOrder_.empty()) {
        tabOrder_.front()->SetFocus();
    }
}

LRESULT CALLBACK TForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = static_cast<TForm*>(TWinControl::FromHandle(window));
    if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    bool handled = false;
    // No exception may unwind through the system's frames.
    form->Guarded([&] {
        result = form->Dispatch(message, wParam, lParam);
        handled = true;
    });
    return handled ? result : 0;
}

LRESULT TForm::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Handle(), &paint);
            PaintGraphicChildren(dc);
            EndPaint(Handle(), &paint);
            return 0;
        }
        case WM_ACTIVATE:
            Activated(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_NOTIFY:
            if (TooltipTextAsked(reinterpret_cast<NMHDR*>(lParam))) return 0;
            break;
        case WM_COMMAND:
            if (TWinControl* control = FromHandle(reinterpret_cast<HWND>(lParam))) control->Notified(HIWORD(wParam));
            return 0;
        case WM_SETFOCUS:
            // The window itself takes no keys. The system gives it the focus
            // when it is restored from the task bar (also on the first
            // restore of a minimised start), and the application's window
            // passes its own focus on to it: the field goes on.
            FocusField();
            return 0;
        case WM_SYSCOLORCHANGE:
            // Common controls learn of new colours from their parent.
            EnumChildWindows(
                Handle(),
                [](HWND child, LPARAM) -> BOOL {
                    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
                    return TRUE;
                },
                0);
            ColoursChanged();
            break;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETHIGHCONTRAST) ColoursChanged();
            break;
        case WM_GETOBJECT:
            if (const auto answer = AnswerAsForm(*this, wParam, lParam)) return *answer;
            break;
        case WM_CLOSE:
            // Closing the main window ends the program; it is never refused.
            if (owner_ == nullptr) break;
            owner_->Terminate();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(Handle(), message, wParam, lParam);
}

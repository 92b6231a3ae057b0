// SPDX-License-Identifier: MIT
#include "win32/Application.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/ErrorBox.h"
#include "win32/WideText.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

TApplication* Application = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"TApplication";

// The control under the mouse pointer: the windowed control of this program
// there and, inside it, the graphic control whose bounds hold the pointer.
const TControl* ControlUnderPointer() {
    POINT point{};
    if (!GetCursorPos(&point)) return nullptr;
    HWND window = WindowFromPoint(point);
    TWinControl* windowed = TWinControl::FromHandle(window);
    if (windowed == nullptr) return nullptr;
    ScreenToClient(window, &point);
    if (TControl* graphic = windowed->GraphicChildAt(point)) return graphic;
    return windowed;
}

}  // namespace

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    delete mainForm_;
    if (handle_ != nullptr) DestroyWindow(handle_);
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ReadDecimalSeparator();

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TApplication::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    // No size and no frame to see, but a caption for the task-bar entry.
    handle_ = CreateWindowExW(0, kClassName, L"", WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                              nullptr, instance, nullptr);
    if (handle_ == nullptr) throw Exception("Anwendungsfenster nicht erzeugt");
}

void TApplication::ReadDecimalSeparator() {
    // The symbol comes in the system's code page; as UTF-8, one that is not
    // a single ASCII character counts as missing, and "." is used.
    char symbol[16] = {};
    const int length = GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, symbol, sizeof symbol);
    std::wstring wide;
    if (length > 1) {
        wide.resize(static_cast<std::size_t>(length));
        wide.resize(static_cast<std::size_t>(
            std::max(0, MultiByteToWideChar(CP_ACP, 0, symbol, length - 1, wide.data(), length))));
    }
    SetDecimalSeparator(DecimalSeparatorFromLocaleSymbol(Narrow(wide)));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    SetWindowTextW(handle_, Widen(Title).c_str());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int showCommand = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
    if (showCommand == SW_SHOWMINNOACTIVE) {
        // Only the task-bar entry; the window appears when it is restored.
        ShowWindow(handle_, SW_SHOWMINNOACTIVE);
        showOnRestore_ = true;
    } else {
        SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        mainForm_->Show(showCommand == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    }

    for (;;) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) break;
            Guarded([&] {
                if (IsDialogKey(message)) return;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            });
        } else {
            // The first time the queue runs empty the window is painted:
            // what start-up left for later, so that it appears sooner, comes
            // now.
            Guarded([this] { mainForm_->Settled(); });
            Guarded([this] { UpdateHint(); });
            WaitMessage();
        }
    }
}

void TApplication::Terminate() { PostQuitMessage(0); }

bool TApplication::IsDialogKey(const MSG& message) {
    // Tab and Shift+Tab move the focus before the field sees the key; with
    // Ctrl or Alt they are no dialog keys.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    return TWinControl::FromHandle(message.hwnd) != nullptr && mainForm_ != nullptr &&
           mainForm_->SelectNext(GetKeyState(VK_SHIFT) >= 0);
}

void TApplication::UpdateHint() { PointerOver(ControlUnderPointer()); }

void TApplication::ShowException(const Exception& error) {
    // A drag in progress must not go on after the error.
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    const std::wstring text = Widen(ApplyFullStopRule(error.Message()));
    HWND owner = GetActiveWindow();
    if (owner == nullptr) owner = handle_;
    ShowErrorBox(owner, Widen(Title), text);
}

void TApplication::RestoredFromTaskBar() {
    if (!showOnRestore_ || mainForm_ == nullptr) return;
    showOnRestore_ = false;
    mainForm_->Show(SW_SHOWNORMAL);
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TApplication* self = Application;
    if (self == nullptr || self->handle_ != window) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_SETTINGCHANGE:
            // Whatever setting changed: the user's locale, read afresh.
            self->Guarded([self] {
                SetThreadLocale(GetUserDefaultLCID());
                self->ReadDecimalSeparator();
            });
            break;
        case WM_SIZE:
            // Restored from the task bar, by the user or the window manager.
            if (wParam != SIZE_MINIMIZED) self->Guarded([self] { self->RestoredFromTaskBar(); });
            break;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                if (self->mainForm_ != nullptr) PostMessageW(self->mainForm_->Handle(), WM_CLOSE, 0, 0);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            // Activated from the task bar: the main window takes over.
            if (self->mainForm_ != nullptr && IsWindowVisible(self->mainForm_->Handle()) &&
                IsWindowEnabled(self->mainForm_->Handle())) {
                SetFocus(self->mainForm_->Handle());
                return 0;
            }
            break;
        case WM_CLOSE:
            if (self->mainForm_ != nullptr) PostMessageW(self->mainForm_->Handle(), WM_CLOSE, 0, 0);
            return 0;
        case WM_ENDSESSION:
            // Logging off: nothing to save, so the program ends at once.
            if (wParam != 0) ExitProcess(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

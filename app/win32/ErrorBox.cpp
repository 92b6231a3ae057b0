// SPDX-License-Identifier: MIT
#include "win32/ErrorBox.h"

#include <algorithm>
#include <cwctype>

#include <commctrl.h>  // SetWindowSubclass

#include "shared/LongMessage.h"
#include "win32/Clipboard.h"
#include "win32/LongWordBreak.h"
#include "win32/WindowAccessibility.h"

namespace {

// Sizes at 96 dots per inch.
constexpr int kMargin = 12;
// The width of the text window including its scroll bar, so rows are broken at a little less than
// this.
constexpr int kTextWidth = 420;
constexpr int kVisibleRows = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

constexpr wchar_t kBoxClass[] = L"TLongErrorBox";

bool FitsAMessageBox(const std::wstring& message) {
    // wchar_t is a 16-bit unit on Windows, so the same characters can be viewed as char16_t
    // without a copy.
    return FitsAPlainBox(std::u16string_view(reinterpret_cast<const char16_t*>(message.data()), message.size()),
                         [](char16_t c) { return iswspace(static_cast<wint_t>(c)) != 0; });
}

// Lives on the stack of ShowLongErrorBox: BoxProc sets the flag and the message loop there ends on
// it.
struct LongBox {
    bool closed = false;
};

LRESULT CALLBACK BoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<LongBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND:
            if (box != nullptr && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) box->closed = true;
            return 0;
        case WM_CLOSE:
            if (box != nullptr) box->closed = true;
            return 0;
        case WM_GETOBJECT:
            if (const auto answer = AnswerAsDialog(window, wParam, lParam)) return *answer;
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            const int size = GetSystemMetrics(SM_CXICON);
            DrawIconEx(dc, MulDiv(kMargin, GetDeviceCaps(dc, LOGPIXELSY), 96),
                       MulDiv(kMargin, GetDeviceCaps(dc, LOGPIXELSY), 96), LoadIconW(nullptr, IDI_ERROR), size, size,
                       0, nullptr, DI_NORMAL);
            EndPaint(window, &paint);
            return 0;
        }
        default:
            // A read-only edit control asks for WM_CTLCOLORSTATIC, which
            // paints it on the box's own face, as the message box's text.
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Screen readers read the edit control's text as the box's message, static
// text as the system's message box has it, rather than as a field to edit.
// Clicked into, the control leaves Tab, Return and Escape to the box, as a
// read-only text of a dialog does: a multi-line edit control would take
// them all.
LRESULT CALLBACK MessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETOBJECT) {
        if (const auto answer = AnswerAsMessage(window, wParam, lParam)) return *answer;
    }
    if (message == WM_GETDLGCODE) {
        return DefSubclassProc(window, message, wParam, lParam) & ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void RegisterBoxClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(instance, kBoxClass, &windowClass)) return;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpfnWndProc = BoxProc;
    windowClass.lpszClassName = kBoxClass;
    RegisterClassExW(&windowClass);
}

// The keys that read a long text, wherever the focus is in the box (at
// first on OK): they scroll the text as in a viewer, rather than move the
// edit control's caret, which would scroll only once it left the view.
// Ctrl+C copies the selection, or the whole message when none is made.
// Returns whether the key was one of them.
bool ReadingKey(const MSG& msg, HWND text, const std::wstring& message) {
    if (msg.message != WM_KEYDOWN) return false;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    int scroll = -1;
    switch (msg.wParam) {
        case VK_PRIOR: scroll = SB_PAGEUP; break;
        case VK_NEXT: scroll = SB_PAGEDOWN; break;
        case VK_UP: scroll = SB_LINEUP; break;
        case VK_DOWN: scroll = SB_LINEDOWN; break;
        case VK_HOME: scroll = SB_TOP; break;
        case VK_END: scroll = SB_BOTTOM; break;
        case 'C':
        case VK_INSERT:
            if (!control) return false;
            {
                DWORD start = 0;
                DWORD end = 0;
                SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                if (start != end) {
                    SendMessageW(text, WM_COPY, 0, 0);
                } else {
                    CopyToClipboard(GetParent(text), message);
                }
            }
            return true;
        default: return false;
    }
    SendMessageW(text, WM_VSCROLL, MAKEWPARAM(scroll, 0), 0);
    return true;
}

void ShowLongErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    RegisterBoxClass();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW textMetrics{};
    GetTextMetricsW(screen, &textMetrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    const int lineHeight = textMetrics.tmHeight;

    const int icon = GetSystemMetrics(SM_CXICON);
    const int textLeft = scale(kMargin) * 2 + icon;
    const int textWidth = scale(kTextWidth);
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME;

    LongBox box;
    HWND window = CreateWindowExW(exStyle, kBoxClass, caption.c_str(), style, 0, 0, 0, 0, owner, nullptr, instance,
                                  nullptr);
    if (window == nullptr) {
        DeleteObject(font);
        MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    // The system's read-only multi-line edit control: it wraps the text at
    // blanks, and a quoted text anywhere (BreakLongWords), and scrolls it.
    HWND text = CreateWindowExW(0, L"EDIT", nullptr,
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                textLeft, scale(kMargin), textWidth, lineHeight * kVisibleRows, window, nullptr,
                                instance, nullptr);
    SetWindowSubclass(text, MessageProc, 0, 0);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(text, EM_SETLIMITTEXT, 0, 0);  // no limit of its own on what it shows
    SendMessageW(text, EM_SETWORDBREAKPROC, 0, reinterpret_cast<LPARAM>(BreakLongWords));
    SetWindowTextW(text, message.c_str());
    // As high as the text, up to kVisibleRows rows. (Each change of its size
    // wraps the text anew, which takes the control a while under Wine.)
    const auto rows = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    const int textHeight = lineHeight * std::clamp(rows, 1, kVisibleRows);
    if (rows < kVisibleRows) {
        SetWindowPos(text, nullptr, 0, 0, textWidth, textHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    const int clientWidth = textLeft + textWidth + scale(kMargin);
    const int clientHeight = scale(kMargin) * 3 + textHeight + scale(kButtonHeight);
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    HWND ok = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                              (clientWidth - scale(kButtonWidth)) / 2, clientHeight - scale(kMargin) - scale(kButtonHeight),
                              scale(kButtonWidth), scale(kButtonHeight), window, reinterpret_cast<HMENU>(IDOK),
                              instance, nullptr);
    SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // Modal as the system's box is: the owner takes no input meanwhile.
    const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(ok);
    MSG msg;
    while (!box.closed) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
            break;
        }
        if (got < 0) break;
        const bool inBox = msg.hwnd == window || IsChild(window, msg.hwnd);
        if (inBox && ReadingKey(msg, text, message)) continue;
        if (msg.message == WM_MOUSEWHEEL) msg.hwnd = text;
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner != nullptr) SetActiveWindow(owner);
    RemoveWindowSubclass(text, MessageProc, 0);
    DestroyWindow(window);
    DeleteObject(font);
}

}  // namespace

void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    if (FitsAMessageBox(message)) {
        MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
    } else {
        ShowLongErrorBox(owner, caption, message);
    }
}

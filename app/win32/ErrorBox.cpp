// SPDX-License-Identifier: MIT
#include "win32/ErrorBox.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include <windowsx.h>  // GET_WHEEL_DELTA_WPARAM

#include "shared/LongMessage.h"
#include "win32/WindowAccessibility.h"

namespace {

// Sizes at 96 dots per inch.
constexpr int kMargin = 12;
constexpr int kTextWidth = 420;
constexpr int kVisibleRows = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

constexpr wchar_t kBoxClass[] = L"TLongErrorBox";
constexpr wchar_t kViewClass[] = L"TLongMessageView";

bool IsLineBreak(wchar_t c) { return ::IsLineBreak(static_cast<char16_t>(c)); }

bool FitsAMessageBox(const std::wstring& message) {
    return FitsAPlainBox(std::u16string_view(reinterpret_cast<const char16_t*>(message.data()), message.size()),
                         [](char16_t c) { return iswspace(static_cast<wint_t>(c)) != 0; });
}

// The scrolling text: the rows are found once, in one pass over the
// characters' widths, wrapping after a blank where there is one and
// anywhere else where there is none; a paint draws only the rows in view.
struct MessageView {
    const std::wstring* text = nullptr;
    HFONT font = nullptr;
    int lineHeight = 13;
    std::vector<std::size_t> rowStarts;  // and the text's end after the last row
    int top = 0;                          // the first row in view

    void BreakIntoRows(HDC dc, int width) {
        const std::wstring& t = *text;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        lineHeight = metrics.tmHeight;
        const std::size_t slice = static_cast<std::size_t>(std::max(8, 4 * width / std::max(1, static_cast<int>(metrics.tmAveCharWidth))));
        std::size_t start = 0;
        while (start < t.size()) {
            rowStarts.push_back(start);
            const std::size_t count = std::min(slice, t.size() - start);
            int fit = 0;
            SIZE size{};
            GetTextExtentExPointW(dc, t.data() + start, static_cast<int>(count), width, &fit, nullptr, &size);
            std::size_t end = start + std::max<std::size_t>(1, static_cast<std::size_t>(fit));
            // A line break ends the row; else wrap after the last blank that fits.
            std::size_t next = end;
            const auto lineBreak = std::find_if(t.begin() + static_cast<std::ptrdiff_t>(start),
                                                t.begin() + static_cast<std::ptrdiff_t>(end), IsLineBreak);
            if (lineBreak != t.begin() + static_cast<std::ptrdiff_t>(end)) {
                next = static_cast<std::size_t>(lineBreak - t.begin()) + 1;
                if (t[next - 1] == L'\r' && next < t.size() && t[next] == L'\n') ++next;
            } else if (end < t.size()) {
                for (std::size_t i = end; i > start + 1; --i) {
                    if (t[i - 1] == L' ') {
                        next = i;
                        break;
                    }
                }
            }
            start = next;
        }
        rowStarts.push_back(t.size());
    }

    int Rows() const { return static_cast<int>(rowStarts.size()) - 1; }

    void Paint(HWND window, HDC dc) const {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        for (int row = top, y = 0; row < Rows() && y < client.bottom; ++row, y += lineHeight) {
            std::size_t from = rowStarts[static_cast<std::size_t>(row)];
            std::size_t to = rowStarts[static_cast<std::size_t>(row) + 1];
            while (to > from && IsLineBreak((*text)[to - 1])) --to;
            TextOutW(dc, 0, y, text->data() + from, static_cast<int>(to - from));
        }
        SelectObject(dc, old);
    }

    void ScrollTo(HWND window, int row) {
        RECT client{};
        GetClientRect(window, &client);
        const int page = std::max(1, static_cast<int>(client.bottom) / lineHeight);
        top = std::clamp(row, 0, std::max(0, Rows() - page));
        SCROLLINFO info{sizeof info, SIF_ALL, 0, std::max(0, Rows() - 1), static_cast<UINT>(page), top, 0};
        SetScrollInfo(window, SB_VERT, &info, TRUE);
        InvalidateRect(window, nullptr, TRUE);
    }
};

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = reinterpret_cast<MessageView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (view == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            view->Paint(window, dc);
            EndPaint(window, &paint);
            return 0;
        }
        case WM_VSCROLL: {
            SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(window, SB_VERT, &info);
            int row = view->top;
            switch (LOWORD(wParam)) {
                case SB_LINEUP: --row; break;
                case SB_LINEDOWN: ++row; break;
                case SB_PAGEUP: row -= static_cast<int>(info.nPage); break;
                case SB_PAGEDOWN: row += static_cast<int>(info.nPage); break;
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: row = info.nTrackPos; break;
                case SB_TOP: row = 0; break;
                case SB_BOTTOM: row = view->Rows(); break;
                default: break;
            }
            view->ScrollTo(window, row);
            return 0;
        }
        case WM_MOUSEWHEEL:
            view->ScrollTo(window, view->top - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
            return 0;
        case WM_GETOBJECT:
            if (const auto answer = AnswerAsMessage(window, wParam, lParam)) return *answer;
            return DefWindowProcW(window, message, wParam, lParam);
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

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
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterClasses() {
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
    windowClass.lpfnWndProc = ViewProc;
    windowClass.lpszClassName = kViewClass;
    RegisterClassExW(&windowClass);
}

void ShowLongErrorBox(HWND owner, const std::wstring& caption, const std::wstring& message) {
    RegisterClasses();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    auto scale = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);

    MessageView view;
    view.text = &message;
    view.font = font;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    HGDIOBJ old = SelectObject(screen, font);
    view.BreakIntoRows(screen, scale(kTextWidth) - scrollBar);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);

    const int icon = GetSystemMetrics(SM_CXICON);
    const int textLeft = scale(kMargin) * 2 + icon;
    const int textHeight = view.lineHeight * std::min(kVisibleRows, std::max(1, view.Rows()));
    const int clientWidth = textLeft + scale(kTextWidth) + scale(kMargin);
    const int clientHeight = scale(kMargin) * 3 + textHeight + scale(kButtonHeight);
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    constexpr DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);

    LongBox box;
    HWND window = CreateWindowExW(exStyle, kBoxClass, caption.c_str(), style, left, top, width, height, owner,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        DeleteObject(font);
        MessageBoxW(owner, message.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    // The message is the view's window text too: what screen readers read.
    HWND text = CreateWindowExW(0, kViewClass, message.c_str(), WS_CHILD | WS_VISIBLE | WS_VSCROLL, textLeft, scale(kMargin),
                                scale(kTextWidth), textHeight, window, nullptr, instance, nullptr);
    SetWindowLongPtrW(text, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&view));
    view.ScrollTo(text, 0);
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
        if (msg.message == WM_MOUSEWHEEL) msg.hwnd = text;
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    if (owner != nullptr) SetActiveWindow(owner);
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

// SPDX-License-Identifier: MIT
// Run under the same Wine server as the program, it tells the end-to-end
// tests what X cannot: the texts of the controls (WM_GETTEXT is marshalled
// between processes, so edit fields, the message box's text, the status
// bar's first panel and a tooltip's text can all be read from outside),
// which control has the keyboard focus, the client size, whether a window is
// maximised or minimised, and what a screen reader is told of each child
// window (its accessible role and value, as MSAA hands them out).
//
//   window_inspector.exe            every top-level window, one JSON object
//                                   per line, with its child windows
//   window_inspector.exe lines HWND the lines a multi-line edit control
//                                   wraps its text into: the width of its
//                                   formatting rectangle, and the start,
//                                   length and width of each line in the
//                                   system's message font, as its owner
//                                   draws it
//
// Only visible windows get their children listed; hidden top-level windows
// are listed without them (the application's own hidden window is one).
// Texts are written as UTF-8, so umlauts and the euro sign arrive intact.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "JsonLines.h"

namespace {

std::string Hex(const void* handle) {
    char text[32];
    std::snprintf(text, sizeof text, "\"0x%llx\"", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(handle)));
    return text;
}

std::string Number(long long value) { return std::to_string(value); }

std::wstring TextOf(HWND window) {
    // A bounded wait: a hung program must not hang the inspector too.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return L"";
    text.resize(copied);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::string Rect(const RECT& r) {
    return "[" + Number(r.left) + "," + Number(r.top) + "," + Number(r.right - r.left) + "," +
           Number(r.bottom - r.top) + "]";
}

// Common fields of a top-level window and a child window.
std::string Describe(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    return "\"hwnd\":" + Hex(window) + ",\"class\":" + Json(ClassOf(window)) + ",\"text\":" + Json(TextOf(window)) +
           ",\"id\":" + Number(GetDlgCtrlID(window)) + ",\"visible\":" + (IsWindowVisible(window) ? "true" : "false") +
           ",\"enabled\":" + (IsWindowEnabled(window) ? "true" : "false") + ",\"style\":" +
           Number(GetWindowLongW(window, GWL_STYLE) & 0xffffffffLL) + ",\"exstyle\":" +
           Number(GetWindowLongW(window, GWL_EXSTYLE) & 0xffffffffLL) + ",\"window_rect\":" + Rect(outer) +
           ",\"client_size\":[" + Number(client.right) + "," + Number(client.bottom) + "]";
}

// The child's client object as a screen reader asks for it: "acc_role" (an
// MSAA role number, 0 where none is handed out), "acc_name" and "acc_value".
std::string Accessible(HWND window) {
    IAccessible* accessible = nullptr;
    long role = 0;
    std::wstring name, value;
    if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)))) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT answer;
        VariantInit(&answer);
        if (SUCCEEDED(accessible->get_accRole(self, &answer)) && answer.vt == VT_I4) role = answer.lVal;
        VariantClear(&answer);
        const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), std::wstring& out) {
            BSTR got = nullptr;
            if ((accessible->*get)(self, &got) == S_OK && got != nullptr) out.assign(got, SysStringLen(got));
            SysFreeString(got);
        };
        text(&IAccessible::get_accName, name);
        text(&IAccessible::get_accValue, value);
        accessible->Release();
    }
    return ",\"acc_role\":" + Number(role) + ",\"acc_name\":" + Json(name) + ",\"acc_value\":" + Json(value);
}

BOOL CALLBACK CollectChild(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

BOOL CALLBACK CollectTop(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The control's text drawn line by line, as the control wraps it: a line
// wider than its formatting rectangle is cut off at its right edge.
int Lines(HWND edit) {
    const std::wstring text = TextOf(edit);
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    const auto count = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    std::string lines;
    for (int line = 0; line < count; ++line) {
        const auto start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        const auto length = static_cast<int>(SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
        SIZE size{};
        if (start >= 0 && length > 0 && static_cast<size_t>(start + length) <= text.size())
            GetTextExtentPoint32W(screen, text.data() + start, length, &size);
        lines += (line ? ",[" : "[") + Number(start) + "," + Number(length) + "," + Number(size.cx) + "]";
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    Write("{\"format_width\":" + Number(format.right - format.left) + ",\"text\":" + Json(text) +
          ",\"lines\":[" + lines + "]}");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Aware of the resolution as the program is, so that Wine 10 hands out
    // the program's own pixels, not sizes scaled back to 96 dpi.
    SetProcessDPIAware();
    if (argc == 3 && std::string(argv[1]) == "lines")
        return Lines(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 16))));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<HWND> tops;
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&tops));
    const DWORD self = GetCurrentProcessId();
    for (HWND top : tops) {
        DWORD process = 0;
        const DWORD thread = GetWindowThreadProcessId(top, &process);
        if (process == self) continue;
        std::string line = "{" + Describe(top) + ",\"pid\":" + Number(process) + ",\"owner\":" +
                           Hex(GetWindow(top, GW_OWNER)) + ",\"zoomed\":" + (IsZoomed(top) ? "true" : "false") +
                           ",\"iconic\":" + (IsIconic(top) ? "true" : "false");
        if (IsWindowVisible(top)) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(thread, &info))
                line += ",\"focus\":" + Hex(info.hwndFocus) + ",\"active\":" + Hex(info.hwndActive);
            std::vector<HWND> children;
            EnumChildWindows(top, CollectChild, reinterpret_cast<LPARAM>(&children));
            line += ",\"children\":[";
            for (size_t i = 0; i < children.size(); ++i) {
                RECT r{};
                GetWindowRect(children[i], &r);
                MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&r), 2);
                line += (i ? ",{" : "{") + Describe(children[i]) + Accessible(children[i]) + ",\"in_top_client\":" +
                        Rect(r) + "}";
            }
            line += "]";
        }
        Write(line + "}");
    }
    return 0;
}

// SPDX-License-Identifier: MIT
#include "win32/Edit.h"

#include <windowsx.h>  // GET_X_LPARAM, GET_Y_LPARAM

#include "win32/EditAccessibility.h"
#include "shared/InputLength.h"
#include "win32/WideText.h"
#include "calc/Errors.h"

namespace {

TShiftState ShiftState() {
    unsigned state = ssNone;
    if (GetKeyState(VK_SHIFT) < 0) state |= ssShift;
    if (GetKeyState(VK_MENU) < 0) state |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) state |= ssCtrl;
    return static_cast<TShiftState>(state);
}

// A character as the filter sees it: one byte of the system's code page.
// One that has no such byte becomes 0x7F, which no filter lets through.
char AnsiCharacter(wchar_t character) {
    if (character < 0x80) return static_cast<char>(character);
    char ansi = 0;
    BOOL lost = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, &character, 1, &ansi, 1, nullptr, &lost) != 1 || lost) return '\x7F';
    return ansi;
}

wchar_t WideCharacter(char character) {
    if (static_cast<unsigned char>(character) < 0x80) return static_cast<wchar_t>(character);
    wchar_t wide = 0;
    if (MultiByteToWideChar(CP_ACP, 0, &character, 1, &wide, 1) != 1) return L'\x7F';
    return wide;
}

// The keys that open a context menu from the keyboard.
bool OpensContextMenu(Word key, TShiftState shift) {
    return key == VK_APPS || (key == VK_F10 && shift == ssShift);
}

}  // namespace

TEdit::TEdit(TWinControl* parent, const TDesign& design) : TWinControl(parent, design) {
    const RECT& r = BoundsRect();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, parent->Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) throw Exception("Eingabefeld nicht erzeugt");
    Attach(edit);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SendMessageW(edit, EM_SETLIMITTEXT, kInputLengthLimit, 0);
    systemProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TEdit::WindowProc)));
}

std::string TEdit::Text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void TEdit::Notified(WORD code) {
    if (code == EN_CHANGE && OnChange) OnChange(this);
}

LRESULT CALLBACK TEdit::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = static_cast<TEdit*>(TWinControl::FromHandle(window));
    if (edit == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // No exception may unwind through the system's frames; an error ends
    // the handling of the message.
    edit->Host().Guarded([&] { result = edit->Dispatch(message, wParam, lParam); });
    return result;
}

LRESULT TEdit::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(systemProcedure_, Handle(), message, wParam, lParam);
}

LRESULT TEdit::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            Word key = static_cast<Word>(wParam);
            const TShiftState shift = ShiftState();
            const bool menuKey = OpensContextMenu(key, shift);
            if (OnKeyDown) OnKeyDown(this, key, shift);
            // The context menu stays in reach of the keyboard.
            if (menuKey) return Default(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), -1);
            if (key == 0) return 0;  // consumed: neither the field nor the system acts on it
            return Default(message, key, lParam);
        }
        case WM_KEYUP:
            // The system opens the menu when the Menu key comes up; it did so
            // already when the key went down.
            if (wParam == VK_APPS) return 0;
            break;
        case WM_CHAR: {
            char key = AnsiCharacter(static_cast<wchar_t>(wParam));
            if (OnKeyPress) OnKeyPress(this, key);
            if (key == 0) return 0;  // dropped without a sound
            return Default(message, WideCharacter(key), lParam);
        }
        case WM_PASTE:
            PasteFirstLine();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            // A left click places the caret and selects nothing.
            leftButtonDown_ = true;
            const LRESULT result = Default(message, wParam, lParam);
            leftButtonDown_ = false;
            return result;
        }
        case WM_RBUTTONDOWN:
            // A right click gives the field the focus first; entered so, it
            // selects its whole text, and a paste replaces it.
            if (GetFocus() != Handle()) ::SetFocus(Handle());
            break;
        case WM_SETFOCUS: {
            const LRESULT result = Default(message, wParam, lParam);
            if (Host().Entered(this) && !leftButtonDown_) Default(EM_SETSEL, 0, -1);
            return result;
        }
        case WM_IME_CHAR: {
            // What an input method composed is typed, and so filtered.
            char key = AnsiCharacter(static_cast<wchar_t>(wParam));
            if (OnKeyPress) OnKeyPress(this, key);
            if (key == 0) return 0;
            return Default(WM_CHAR, WideCharacter(key), lParam);
        }
        case WM_GETOBJECT:
            if (const auto answer = AnswerAsEditField(Handle(), wParam, lParam)) return *answer;
            break;
        default:
            break;
    }
    return Default(message, wParam, lParam);
}

// The clipboard's text up to its first line break, in place of the
// selection, as one step that Undo takes back; the control cuts it at its
// length limit.
void TEdit::PasteFirstLine() {
    std::wstring clip;
    if (!OpenClipboard(Handle())) return;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(memory))) {
            clip.assign(text, wcsnlen(text, GlobalSize(memory) / sizeof(wchar_t)));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    const std::size_t lineBreak = clip.find_first_of(L"\r\n");
    if (lineBreak != std::wstring::npos) clip.resize(lineBreak);
    Default(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(clip.c_str()));
}

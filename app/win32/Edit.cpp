// SPDX-License-Identifier: MIT
#include "Edit.h"

#include "Application.h"
#include "Form.h"
#include "WideText.h"
#include "calc/Errors.h"

namespace {

constexpr UINT_PTR kSubclassId = 1;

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

}  // namespace

TEdit::TEdit(TWinControl* parent, const TDesign& design) : TWinControl(parent, design) {
    const RECT& r = BoundsRect();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, parent->Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (edit == nullptr) throw Exception("Eingabefeld nicht erzeugt");
    Attach(edit);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    // 0 lifts the limit of 30,000 characters that an edit control starts with.
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(edit, &TEdit::Subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

TEdit::~TEdit() {
    if (Handle() != nullptr) RemoveWindowSubclass(Handle(), &TEdit::Subclass, kSubclassId);
}

std::string TEdit::Text() const {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Handle(), text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

void TEdit::Change() {
    if (OnChange) OnChange(this);
}

LRESULT CALLBACK TEdit::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
    LRESULT result = 0;
    bool handled = false;
    // No exception may unwind through the system's frames.
    Application->Guarded([&] {
        result = reinterpret_cast<TEdit*>(self)->Dispatch(message, wParam, lParam);
        handled = true;
    });
    (void)window;
    return handled ? result : 0;  // an error ended the handling of the message
}

LRESULT TEdit::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            Word key = static_cast<Word>(wParam);
            if (OnKeyDown) OnKeyDown(this, key, ShiftState());
            if (key == 0) return 0;  // consumed: neither the field nor the system acts on it
            wParam = key;
            break;
        }
        case WM_CHAR: {
            char key = AnsiCharacter(static_cast<wchar_t>(wParam));
            if (OnKeyPress) OnKeyPress(this, key);
            if (key == 0) return 0;  // dropped, without a sound
            wParam = static_cast<WPARAM>(WideCharacter(key));
            break;
        }
        case WM_LBUTTONDOWN: {
            // A left click places the caret and selects nothing.
            leftButtonDown_ = true;
            const LRESULT result = DefSubclassProc(Handle(), message, wParam, lParam);
            leftButtonDown_ = false;
            return result;
        }
        case WM_SETFOCUS: {
            const LRESULT result = DefSubclassProc(Handle(), message, wParam, lParam);
            if (Form()->Entered(this) && !leftButtonDown_) SendMessageW(Handle(), EM_SETSEL, 0, -1);
            return result;
        }
        default:
            break;
    }
    return DefSubclassProc(Handle(), message, wParam, lParam);
}

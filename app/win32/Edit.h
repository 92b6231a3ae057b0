// SPDX-License-Identifier: MIT
// A single-line input field: the system's edit control, whose keyboard
// input goes through the window's handlers, as a classic edit control's does:
//
//   Tab / Shift+Tab  -> taken by the application's loop before the field
//                       (TApplication), which moves the focus
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so neither the field nor the system acts on it)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it),
//                       then to the edit control
//   text changed     -> OnChange
//
// Shift+F10 and the Menu key open the edit control's context menu, whose
// commands bypass the filter; its paste ends at the first line break.
// Entered other than by a left click (from the keyboard, by SetFocus, by a
// right click), the field selects its whole text. Caret, selection, mouse,
// undo, input methods and what screen readers learn are the edit control's;
// only their name for the field comes from its hint (EditAccessibility.h).
#pragma once

#include <functional>
#include <string>

#include "win32/Control.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TDesign& design);

    // The text, UTF-8, exactly as typed or pasted.
    std::string Text() const;

    std::function<void(TObject* Sender)> OnChange;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;

protected:
    void Notified(WORD code) override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    void PasteFirstLine();

    WNDPROC systemProcedure_ = nullptr;
    bool leftButtonDown_ = false;
};

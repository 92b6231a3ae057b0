// SPDX-License-Identifier: MIT
// A single-line input field: the system's edit control, its keyboard input
// routed through the window's handlers as a classic edit control's is:
//
//   Tab / Shift+Tab  -> taken by the application's loop before the field
//                       (TApplication), which moves the focus
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so neither the field nor the system acts on it)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it),
//                       then the edit control inserts it or, for
//                       Backspace, deletes
//   text changed     -> OnChange
//
// The context menu is the edit control's own; what it pastes bypasses the
// filter. Entered other than by a left click (from the keyboard, by
// SetFocus, by a right click), the field selects its whole text. There is
// no length limit.
#pragma once

#include <functional>
#include <string>

#include "Control.h"  // windows.h, which commctrl.h needs first
#include <commctrl.h>

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TDesign& design);
    ~TEdit() override;

    // The text, UTF-8, exactly as typed or pasted.
    std::string Text() const;

    std::function<void(TObject* Sender)> OnChange;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;

    // The window reports the edit control's change notification here.
    void Change();

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR self);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    bool leftButtonDown_ = false;
};

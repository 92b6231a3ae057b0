// SPDX-License-Identifier: MIT
// A single-line input field: the browser's own input element, whose
// keyboard input the page (page.js) routes through the window's handlers
// as a classic edit control's goes:
//
//   Tab / Shift+Tab  -> taken by the application before the field
//                       (TApplication::DialogKey), which moves the focus
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so neither the field nor the browser acts on it)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it),
//                       then typed into the field
//   text changed     -> OnChange
//
// Characters that arrive without a key of their own (a phone's on-screen
// keyboard) go through OnKeyPress too. The browser's context menu (undo,
// cut, copy, paste, delete, select all) bypasses the filter; a paste ends
// at its first line break, and the field holds at most kInputLengthLimit
// characters, cutting a longer paste. Entered other than by a click, the field selects
// its whole text. Everything else (caret, selection, mouse, undo, screen
// readers) is the browser's.
#pragma once

#include <functional>
#include <string>

#include "web/Control.h"
#include "shared/InputLength.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TDesign& design) : TWinControl(parent, design, Page::Kind::Edit) {
        Page::SetMaxLength(element_, kInputLengthLimit);
    }

    // The text, UTF-8, exactly as typed or pasted.
    std::string Text() const { return Page::InputText(element_); }
    void SetFocus() { Page::Focus(element_, true); }

    std::function<void(TObject* Sender)> OnChange;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;
};

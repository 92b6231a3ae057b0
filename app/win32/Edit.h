// SPDX-License-Identifier: MIT
// A single-line input field whose keyboard input goes through the window's
// handlers, as a classic edit control's does:
//
//   Tab / Shift+Tab  -> taken by the application's loop before the field
//                       (TApplication), which moves the focus
//   every other key  -> OnKeyDown (Key = virtual-key code; Key = 0 consumes
//                       it, so neither the field nor the system acts on it)
//   its character    -> OnKeyPress (Key = 8-bit character; 0 drops it),
//                       then inserted at the caret, or Backspace deletes
//   text changed     -> OnChange
//
// Text enters only this way or, unfiltered, through the field's context
// menu (undo, cut, copy, paste, delete, select all). Entered other than by
// a left click (from the keyboard, by SetFocus, by a right click), the field
// selects its whole text. There is no length limit.
//
// It is a window class of its own rather than the system's edit control:
// that one lays out and shapes its whole line on every change, selection
// and paint, so under Wine a pasted text of 100,000 characters took twenty
// seconds and a million would never finish. This field keeps its text and
// measures and draws only the stretch in view, so a million pasted
// characters cost the paste itself and little more. It answers WM_GETTEXT,
// WM_SETTEXT and EM_GETSEL/EM_SETSEL as an edit control does, and tells
// screen readers what it is (EditAccessibility.h).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"

class TEdit : public TWinControl {
public:
    TEdit(TWinControl* parent, const TDesign& design);

    // The text, UTF-8, exactly as typed or pasted.
    std::string Text() const;
    std::wstring_view WideText() const { return text_; }
    // Replaces the whole text as pasting over a full selection would: the
    // window hears of it, and Undo takes it back. For screen readers that
    // set the field's value.
    void ReplaceAllText(std::wstring_view text);

    std::function<void(TObject* Sender)> OnChange;
    std::function<void(TObject* Sender, Word& Key, TShiftState Shift)> OnKeyDown;
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    // -- Editing --
    std::size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // Replaces the selection by `insert`; the caret follows the insertion.
    void ReplaceSelection(std::wstring_view insert);
    void MoveCaret(std::size_t position, bool extendSelection);
    void SelectAll();
    void Undo();
    void Copy() const;
    void Cut();
    void Paste();
    void Character(wchar_t character);
    void EditKey(Word key, TShiftState shift);
    // After every change of text, caret or selection.
    void Changed(bool textChanged);

    // -- View --
    RECT TextRect() const;
    // Widths of the characters from `from` on, as far as `maxWidth` reaches
    // (at most `maxCount` of them), cumulated: widths[i] ends character i.
    std::vector<int> Advances(std::size_t from, std::size_t maxCount, int maxWidth) const;
    int XOf(std::size_t position) const;  // from the left of the text area
    std::size_t PositionAt(int x) const;  // the caret position nearest to x
    void ScrollToCaret();
    void UpdateCaret();
    void Paint(HDC dc);
    void ShowContextMenu(POINT screen);
    std::size_t NextPosition(std::size_t position) const;
    std::size_t PreviousPosition(std::size_t position) const;

    std::wstring text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;  // the other end of the selection
    std::size_t first_ = 0;   // the first character in view
    std::wstring undoText_;
    std::size_t undoCaret_ = 0;
    bool canUndo_ = false;
    bool focused_ = false;
    bool caretShown_ = false;
    bool leftButtonDown_ = false;
    bool dragging_ = false;
    int lineHeight_ = 13;
};

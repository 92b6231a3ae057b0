// SPDX-License-Identifier: MIT
// The two fields that the keystroke benchmarks type into. main() sets them
// up, and checks that a keystroke does what it should in each, before any
// benchmark runs.
#pragma once

#include <QApplication>
#include <QLineEdit>

struct TypingTarget {
    QLineEdit* field = nullptr;  // a TEdit or a bare QLineEdit
    QWidget* window = nullptr;   // the shown top-level window around the field
};

// Edit_Zukauf of the real main window, with the other three fields at 100,
// 10 and 8 and itself at 5: a digit gives the worked example (50 shares to
// buy) and Backspace goes back to 5, and both recalculate all nine results.
extern TypingTarget OurField;

// A bare QLineEdit, nothing connected to it, in a plain window of the main
// window's size, at our field's place and with its font and palette: the
// floor.
extern TypingTarget BareField;

// The field as a person types into it: its window the active one, the field
// with the focus and the caret at the end. Only then does the field draw its
// caret and its focus frame on each keystroke, as it does for the user; a
// field typed into without the focus draws neither.
inline void Focus(const TypingTarget& target) {
    target.window->activateWindow();
    QApplication::processEvents();
    target.field->setFocus();
    target.field->end(false);
    QApplication::processEvents();
}

// SPDX-License-Identifier: MIT
// The field that the keystroke benchmarks type into. main() sets it up, and
// checks that a keystroke does what it should, before any benchmark runs.
#pragma once

#include <QApplication>
#include <QLineEdit>

struct TypingTarget {
    QLineEdit* field = nullptr;  // a TEdit
    QWidget* window = nullptr;   // the shown top-level window around the field
};

// Edit_Zukauf of the real main window, with the other three fields at 100,
// 10 and 8 and itself at 5: a digit gives the worked example (50 shares to
// buy) and Backspace goes back to 5, and both recalculate all nine results.
extern TypingTarget OurField;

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

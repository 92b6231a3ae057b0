// SPDX-License-Identifier: MIT
// The two fields that the keystroke benchmarks type into. main() sets them
// up, and checks that a keystroke does what it should in each, before any
// benchmark runs.
#pragma once

class QWidget;

struct TypingTarget {
    QWidget* field = nullptr;  // a TEdit or a QLineEdit; both have the text property
    QWidget* window = nullptr;  // the shown top-level window around the field
};

// Edit_Zukauf of the real main window, with the other three fields at 100,
// 10 and 8 and itself at 5: a digit gives the worked example (50 shares to
// buy) and Backspace goes back to 5, and both recalculate all nine results.
extern TypingTarget OurField;

// A bare QLineEdit alone in its window, nothing connected to it: the floor.
extern TypingTarget BareField;

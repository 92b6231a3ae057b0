// SPDX-License-Identifier: MIT
// What assistive tools (screen readers, magnifiers, braille displays) learn
// of a TEdit: the accessible interface Qt's accessibility layer hands them for
// every TEdit, and the events that tell them of each change.
//
// The field answers as Qt's line edit does: role EditableText, its text as
// the value, its name from a label that names it as buddy or else from the
// short part of its hint, caret and selection through the text interface.
// Edits through the editable-text interface go through the field's own
// slots, so the window hears of them (OnChange) as it hears of a paste, and
// the user can take them back with Undo.
//
// Each change is told as small as it is, found by comparing the text before
// and after; where a run of equal characters leaves the spot open, the
// change is placed where the caret or selection was:
//
//   "12,5"  -> "12,57"   inserted "7" at 4
//   "12,57" -> "12,7"    removed "5" at 3
//   "12,5"  -> "3"       replaced "12,5" by "3" at 0
//   "11", caret 1, "1" typed -> inserted "1" at 1 (not at 2)
//
// A caret move sends a cursor event; a selection that grows, shrinks or goes
// sends a selection event that carries the caret too. All of this happens
// only while a tool listens (QAccessible::isActive()): otherwise a change
// costs a look at that flag and two integers stored, and the text is never
// held, so an edit of a million characters is never copied for this.
#pragma once

#include <QString>

class EditText;
class QObject;

// Makes Qt build the field's accessible interface for every TEdit. Cheap to
// call again: the factory is installed once per process.
void InstallEditAccessibility();

// What the tools last heard of one field.
class EditChangeReport {
public:
    // After every change of the field's text, caret or selection: sends the
    // events that bring the tools up to date with `now`.
    void Report(QObject* field, const EditText& now, bool textDiffers);

private:
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    // The text as last reported, held only while tools listen. A field
    // starts empty, so that text is known from the start; a change while
    // no one listens makes it unknown, and the first change after that is
    // told as a new value rather than as an edit.
    QString text_;
    bool textKnown_ = true;
};

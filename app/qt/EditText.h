// SPDX-License-Identifier: MIT
// The text of a single-line input field with its caret, selection and undo
// history, apart from how it is drawn. Positions count UTF-16 code units, as
// QString does; the caret never rests between the halves of a surrogate pair.
//
// The selection runs from the anchor to the caret, whichever comes first:
//
//   text "12345", anchor 1, caret 3   -> "23" selected, caret after it
//   text "12345", anchor 3, caret 1   -> "23" selected, caret before it
//   anchor == caret                   -> nothing selected
//
// Undo works in steps. Typing (Insert with `typing`, Backspace) joins the
// step before it as long as the caret has not been moved by other means in
// between, so one Undo takes back a typed number at once; a paste, a cut or
// a deletion from the menu is a step of its own. SetText starts a new history.
//
// The history is bounded, so that a long session's memory stays flat: the
// keystrokes of one step are merged into a single change as they come, and
// only the last kUndoSteps steps are kept; older ones are forgotten.
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <deque>

// Whether `position` falls between the two halves of a surrogate pair, where
// no caret, selection end or stretch of text may begin or end.
inline bool SplitsSurrogatePair(const QString& text, qsizetype position) {
    return position > 0 && position < text.size() && text[position - 1].isHighSurrogate() &&
           text[position].isLowSurrogate();
}

class EditText {
public:
    const QString& Text() const { return text_; }
    qsizetype Caret() const { return caret_; }
    qsizetype Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    qsizetype SelectionStart() const { return std::min(caret_, anchor_); }
    qsizetype SelectionEnd() const { return std::max(caret_, anchor_); }
    QString SelectedText() const { return text_.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }
    bool AllSelected() const { return SelectionStart() == 0 && SelectionEnd() == text_.size(); }

    // Replaces the whole text; the caret goes to its end, nothing stays
    // selected and the undo history starts anew. True if the text differs.
    bool SetText(const QString& text);

    // Caret and selection. `extend` keeps the anchor where it is, so the
    // selection grows or shrinks to the new caret.
    void MoveCaret(qsizetype position, bool extend);
    // `length` characters from `start`; a negative length selects backwards,
    // leaving the caret at the start. Zero deselects and puts the caret at start.
    void Select(qsizetype start, qsizetype length);
    void SelectAll();
    void Deselect();

    // Edits. Each returns true when it removed or inserted anything, which is
    // when the field reports a change.
    bool Insert(const QString& text, bool typing);  // replaces the selection
    bool Backspace();                               // the selection, or one character before the caret
    bool Delete(qsizetype nextPosition);            // the selection, or up to nextPosition
    bool RemoveSelection();                         // a step of its own

    // Far more than anyone takes back by hand in a field a few digits wide.
    static constexpr std::size_t kUndoSteps = 100;

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < history_.size(); }
    bool Undo();
    bool Redo();

    // A position that is not inside a surrogate pair: moved back by one if it is.
    qsizetype ValidPosition(qsizetype position) const;

private:
    // One step: `removed` at `at` was replaced by `inserted`.
    struct Step {
        qsizetype at;
        QString removed;
        QString inserted;
        qsizetype caretBefore, anchorBefore, caretAfter, anchorAfter;
    };

    // Replaces `length` characters at `at` and records the change; the caret
    // lands after the inserted text.
    void Replace(qsizetype at, qsizetype length, const QString& inserted, bool joinStep);
    // Folds a change of the text that `step` left into `step`, if it touches
    // what the step inserted; false if it lies elsewhere.
    static bool Merge(Step& step, const QString& before, qsizetype at, qsizetype length, const QString& inserted);
    void CloseStep() { stepOpen_ = false; }
    void SetCaretAndAnchor(qsizetype caret, qsizetype anchor);

    QString text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    std::deque<Step> history_;
    std::size_t done_ = 0;   // steps of history_ in effect; the rest can be redone
    bool stepOpen_ = false;  // typing may join the last step
};

// SPDX-License-Identifier: MIT
#include "qt/EditText.h"

#include <algorithm>

// Keeps a text, its caret and anchor, and a list of reversible changes to it. The insert and
// delete methods all end in Replace, which drops the undone steps, then merges the change into the
// last step or appends a new one. The first done_ entries of history_ are in effect; Undo and Redo
// move that boundary and swap the stored strings back. Stored positions fit only the text their
// step saw, so a change that bypasses Replace must clear the history, as SetText does.
qsizetype EditText::ValidPosition(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    if (SplitsSurrogatePair(text_, position)) --position;
    return position;
}

// Positions are clamped against the current text_, so Undo and Redo must replace the text before
// calling this.
void EditText::SetCaretAndAnchor(qsizetype caret, qsizetype anchor) {
    caret_ = ValidPosition(caret);
    anchor_ = ValidPosition(anchor);
}

bool EditText::SetText(const QString& text) {
    const bool changed = text != text_;
    text_ = text;
    caret_ = anchor_ = text_.size();
    history_.clear();
    done_ = 0;
    stepOpen_ = false;
    return changed;
}

void EditText::MoveCaret(qsizetype position, bool extend) {
    position = ValidPosition(position);
    // A move to where the caret already is leaves the step open, so typing after it still joins.
    if (position != caret_) CloseStep();
    caret_ = position;
    if (!extend) anchor_ = position;
}

void EditText::Select(qsizetype start, qsizetype length) {
    start = std::clamp<qsizetype>(start, 0, text_.size());
    if (length > 0) {
        SetCaretAndAnchor(std::min(start + length, text_.size()), start);
    } else if (length < 0) {
        // With "12345", start 3 and length -2 give caret 1 and anchor 3.
        SetCaretAndAnchor(std::max<qsizetype>(start + length, 0), start);
    } else {
        SetCaretAndAnchor(start, start);
    }
    CloseStep();
}

void EditText::SelectAll() {
    if (!AllSelected() || caret_ != text_.size()) CloseStep();
    anchor_ = 0;
    caret_ = text_.size();
}

void EditText::Deselect() { anchor_ = caret_; }

void EditText::Replace(qsizetype at, qsizetype length, const QString& inserted, bool joinStep) {
    const qsizetype caretBefore = caret_;
    const qsizetype anchorBefore = anchor_;
    history_.resize(done_);  // a new edit ends what could be redone
    // Merge and the mid() below read the text as it was, so both must come before text_.replace.
    const bool merged = joinStep && stepOpen_ && !history_.empty() && Merge(history_.back(), text_, at, length, inserted);
    if (!merged) history_.push_back({at, text_.mid(at, length), inserted, caretBefore, anchorBefore, 0, 0});

    text_.replace(at, length, inserted);
    caret_ = anchor_ = at + inserted.size();
    // A merged step keeps its first caretBefore, so Undo returns to where the typing began; only
    // the end moves on.
    history_.back().caretAfter = history_.back().anchorAfter = caret_;
    if (history_.size() > kUndoSteps) history_.pop_front();
    done_ = history_.size();
    stepOpen_ = joinStep;
}

// Typing "1" after "ab" and then pressing Backspace twice leaves at 1, removed "b", inserted "":
// the second Backspace reaches one character left of the step.
bool EditText::Merge(Step& step, const QString& before, qsizetype at, qsizetype length, const QString& inserted) {
    // `before` holds the step's inserted text at step.at. The new change
    // replaces [at, at + length) of it; the two must overlap or meet.
    const qsizetype insertedEnd = step.at + step.inserted.size();
    if (at > insertedEnd || at + length < step.at) return false;
    const qsizetype from = std::min(step.at, at);
    const qsizetype to = std::max(insertedEnd, at + length);
    // What the merged step removes from the text before it: the step's own
    // removal, widened by what the new change reaches on either side.
    step.removed = before.mid(from, step.at - from) + step.removed + before.mid(insertedEnd, to - insertedEnd);
    // What it inserts: the stretch [from, to) of the text after the change.
    step.inserted = before.mid(from, at - from) + inserted + before.mid(at + length, to - (at + length));
    // Set last, because the strings above are cut using the old step.at.
    step.at = from;
    return true;
}

bool EditText::Insert(const QString& text, bool typing) {
    if (text.isEmpty() && !HasSelection()) return false;
    if (!typing) CloseStep();
    Replace(SelectionStart(), SelectionEnd() - SelectionStart(), text, typing);
    if (!typing) CloseStep();
    return true;
}

bool EditText::Backspace() {
    if (HasSelection()) {
        Replace(SelectionStart(), SelectionEnd() - SelectionStart(), QString(), true);
        return true;
    }
    if (caret_ == 0) return false;
    qsizetype from = caret_ - 1;
    if (SplitsSurrogatePair(text_, from)) --from;
    Replace(from, caret_ - from, QString(), true);
    return true;
}

bool EditText::Delete(qsizetype nextPosition) {
    if (HasSelection()) return RemoveSelection();
    // A position before the caret becomes the caret itself, so nothing is deleted and the result
    // is false.
    nextPosition = std::clamp(nextPosition, caret_, text_.size());
    if (nextPosition == caret_) return false;
    Replace(caret_, nextPosition - caret_, QString(), true);
    return true;
}

bool EditText::RemoveSelection() {
    if (!HasSelection()) return false;
    CloseStep();
    Replace(SelectionStart(), SelectionEnd() - SelectionStart(), QString(), false);
    CloseStep();
    return true;
}

bool EditText::Undo() {
    if (!CanUndo()) return false;
    const Step& step = history_[--done_];
    text_.replace(step.at, step.inserted.size(), step.removed);
    // Left open, the step before the undone one would absorb the next typing.
    SetCaretAndAnchor(step.caretBefore, step.anchorBefore);
    CloseStep();
    return true;
}

bool EditText::Redo() {
    if (!CanRedo()) return false;
    const Step& step = history_[done_++];
    text_.replace(step.at, step.removed.size(), step.inserted);
    SetCaretAndAnchor(step.caretAfter, step.anchorAfter);
    CloseStep();
    return true;
}

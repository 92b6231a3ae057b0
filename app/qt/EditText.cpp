// SPDX-License-Identifier: MIT
#include "qt/EditText.h"

#include <algorithm>

qsizetype EditText::ValidPosition(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, text_.size());
    if (SplitsSurrogatePair(text_, position)) --position;
    return position;
}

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
    if (position != caret_) CloseStep();
    caret_ = position;
    if (!extend) anchor_ = position;
}

void EditText::Select(qsizetype start, qsizetype length) {
    start = std::clamp<qsizetype>(start, 0, text_.size());
    if (length > 0) {
        SetCaretAndAnchor(std::min(start + length, text_.size()), start);
    } else if (length < 0) {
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
    Change change{at, text_.mid(at, length), inserted, caret_, anchor_, at + inserted.size(), at + inserted.size()};
    text_.replace(at, length, inserted);
    caret_ = anchor_ = change.caretAfter;

    history_.resize(done_);  // a new edit ends what could be redone
    if (!(joinStep && stepOpen_ && !history_.empty())) history_.emplace_back();
    history_.back().push_back(std::move(change));
    done_ = history_.size();
    stepOpen_ = joinStep;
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
    for (auto change = step.rbegin(); change != step.rend(); ++change) {
        text_.replace(change->at, change->inserted.size(), change->removed);
    }
    SetCaretAndAnchor(step.front().caretBefore, step.front().anchorBefore);
    CloseStep();
    return true;
}

bool EditText::Redo() {
    if (!CanRedo()) return false;
    const Step& step = history_[done_++];
    for (const Change& change : step) text_.replace(change.at, change.removed.size(), change.inserted);
    SetCaretAndAnchor(step.back().caretAfter, step.back().anchorAfter);
    CloseStep();
    return true;
}

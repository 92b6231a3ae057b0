// SPDX-License-Identifier: MIT
#include "qt/EditAccessibility.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "qt/Edit.h"
#include "qt/EditText.h"
#include "qt/Hints.h"

namespace {

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(TEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override {
        switch (type) {
            case QAccessible::Value: return Edit()->text();
            case QAccessible::Name: {
                // An accessible name or a buddy label first, as for any widget.
                const QString name = QAccessibleWidget::text(type);
                return name.isEmpty() ? ShortHintPart(Hint()) : name;
            }
            case QAccessible::Description: {
                const QString description = QAccessibleWidget::text(type);
                if (!description.isEmpty()) return description;
                // A hint without a long part is the name already.
                const QString longHint = LongHintPart(Hint());
                return longHint == text(QAccessible::Name) ? QString() : longHint;
            }
            default: return QAccessibleWidget::text(type);
        }
    }

    // ---- Text: one selection at most, positions in UTF-16 code units.

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) return QString();
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    // -2 stands for the caret, as tools ask for "the word at the caret".
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    // Only characters in the stretch the field last drew have a place on
    // screen; the others answer an empty rectangle.
    QRect characterRect(int offset) const override {
        const QRect rect = Edit()->CharacterRect(offset);
        return rect.isEmpty() ? QRect() : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    // The field scrolls to its caret: the end first, then the start, so that
    // as much of the stretch as fits comes into view.
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    // The field shows its text in one font and colour.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // ---- Editable text: as a paste over the given stretch.

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        const int size = static_cast<int>(Edit()->text().size());
        const int start = std::clamp(startOffset, 0, size);
        const int end = std::clamp(endOffset, start, size);
        Edit()->setSelection(start, end - start);
        Edit()->insert(text);
    }

private:
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
    QString Hint() const { return Edit()->property(kHintProperty).toString(); }
    int AtCaret(int offset) const { return offset == -2 ? Edit()->cursorPosition() : offset; }
};

QAccessibleInterface* CreateEditAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TEdit::staticMetaObject.className())) return nullptr;
    auto* edit = qobject_cast<TEdit*>(object);
    return edit != nullptr ? new EditAccessible(edit) : nullptr;
}

// The smallest stretch in which two texts differ: `removed` characters of
// the one before at `at` became `inserted` characters.
struct Difference {
    qsizetype at;
    qsizetype removed;
    qsizetype inserted;
};

Difference Between(const QString& before, const QString& after, qsizetype preferredAt) {
    const qsizetype shorter = std::min(before.size(), after.size());
    const qsizetype prefix =
        std::mismatch(before.cbegin(), before.cbegin() + shorter, after.cbegin()).first - before.cbegin();
    const qsizetype suffix = std::mismatch(before.crbegin(), before.crbegin() + shorter, after.crbegin()).first -
                             before.crbegin();
    // With an unlimited suffix of `suffix` characters, a change starting at
    // `at` leaves min(suffix, shorter - at) of them after it; the smallest
    // change keeps prefix and suffix together as long as possible.
    const auto keptAfter = [&](qsizetype at) { return std::min(suffix, shorter - at); };
    qsizetype at = prefix;
    if (preferredAt < prefix && preferredAt + keptAfter(preferredAt) == prefix + keptAfter(prefix)) at = preferredAt;
    qsizetype kept = keptAfter(at);
    // Neither end splits a surrogate pair.
    if (SplitsSurrogatePair(before, at) || SplitsSurrogatePair(after, at)) --at;
    if (kept > 0 && (SplitsSurrogatePair(before, before.size() - kept) ||
                     SplitsSurrogatePair(after, after.size() - kept))) {
        --kept;
    }
    return {at, before.size() - at - kept, after.size() - at - kept};
}

void Send(QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); }

// Tells the change from `before` to `after` as an insertion, a removal or,
// where both happen, a replacement.
void SendEdit(QObject* field, const QString& before, const QString& after, qsizetype preferredAt) {
    const Difference d = Between(before, after, preferredAt);
    const int at = static_cast<int>(d.at);
    if (d.removed == 0 && d.inserted == 0) return;
    if (d.removed == 0) {
        Send(QAccessibleTextInsertEvent(field, at, after.mid(d.at, d.inserted)));
    } else if (d.inserted == 0) {
        Send(QAccessibleTextRemoveEvent(field, at, before.mid(d.at, d.removed)));
    } else {
        Send(QAccessibleTextUpdateEvent(field, at, before.mid(d.at, d.removed), after.mid(d.at, d.inserted)));
    }
}

}  // namespace

void InstallEditAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&CreateEditAccessible);
        return true;
    }();
    (void)installed;
}

void EditChangeReport::Report(QObject* field, const EditText& now, bool textDiffers) {
    const qsizetype caretBefore = caret_;
    const qsizetype anchorBefore = anchor_;
    caret_ = now.Caret();
    anchor_ = now.Anchor();
    if (!QAccessible::isActive()) {
        // Holding the text would make the field's next edit copy all of it.
        text_ = QString();
        textKnown_ = false;
        return;
    }

    if (textDiffers && !textKnown_) {
        Send(QAccessibleValueChangeEvent(field, now.Text()));
    } else if (textDiffers) {
        SendEdit(field, text_, now.Text(), std::min({caretBefore, anchorBefore, now.SelectionStart()}));
    }
    text_ = now.Text();
    textKnown_ = true;

    const bool caretMoved = caret_ != caretBefore;
    const bool hadSelection = caretBefore != anchorBefore;
    const bool selectionMoved = hadSelection != now.HasSelection() ||
                                (now.HasSelection() && (now.SelectionStart() != std::min(caretBefore, anchorBefore) ||
                                                        now.SelectionEnd() != std::max(caretBefore, anchorBefore)));
    if (selectionMoved || (now.HasSelection() && caretMoved)) {
        // No selection reads as -1 to -1, as from Qt's line edit.
        const bool selection = now.HasSelection();
        QAccessibleTextSelectionEvent event(field, selection ? static_cast<int>(now.SelectionStart()) : -1,
                                            selection ? static_cast<int>(now.SelectionEnd()) : -1);
        event.setCursorPosition(static_cast<int>(caret_));
        Send(std::move(event));
    }
    if (!now.HasSelection() && caretMoved) Send(QAccessibleTextCursorEvent(field, static_cast<int>(caret_)));
}

// SPDX-License-Identifier: MIT
#include "qt/Edit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include "shared/InputLength.h"
#include "qt/Hints.h"
#include "qt/KeyCharacters.h"

namespace {
// The text up to its first line break: a single-line field takes no more.
QString FirstLine(const QString& text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'\r' || text[at] == u'\n') return text.left(at);
    }
    return text;
}

// Shift+F10, which opens the context menu on every desktop beside the Menu
// key; Qt itself knows only the Menu key outside Windows.
bool OpensContextMenu(const QKeyEvent* event) {
    return event->key() == Qt::Key_F10 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

// The key that types `character` on its own, as the line edit expects it.
int PlainKeyFor(QChar character) {
    return character == u'\b' ? Qt::Key_Backspace : static_cast<int>(character.toUpper().unicode());
}
}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kInputLengthLimit);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}

Word TEdit::VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return VK_TAB;
        default: break;
    }
    if (qtKey >= 0x20 && qtKey <= 0x7E) return static_cast<quint16>(qtKey);
    // Keys without a classic code still arrive as a non-zero key.
    return static_cast<quint16>(0x100 | (qtKey & 0xFF));
}

bool TEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Every key, Ctrl+V and friends included, comes here as a key press.
            event->accept();
            return true;
        case QEvent::KeyPress:
            RouteKey(static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::DynamicPropertyChange:
            // Screen readers name the field by the short part of its hint and
            // read a long part, where it has one, as its description.
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kHintProperty) {
                const QString hint = property(kHintProperty).toString();
                setAccessibleName(ShortHintPart(hint));
                setAccessibleDescription(LongHintPart(hint) == ShortHintPart(hint) ? QString() : LongHintPart(hint));
            }
            break;
        default: break;
    }
    return QLineEdit::event(event);
}

void TEdit::RouteKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool tab = event->key() == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    const bool backtab =
        event->key() == Qt::Key_Backtab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (tab || backtab) {
        focusNextPrevChild(tab && !(modifiers & Qt::ShiftModifier));
        return;
    }

    Word key = VirtualKey(event->key());
    emit OnKeyDown(this, key, modifiers);
    // The context menu stays in reach of the keyboard, at the caret.
    if (OpensContextMenu(event)) {
        const QPoint caret = cursorRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret), modifiers);
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    // A key-down the handler leaves alone does what it does in a line edit;
    // the program's window consumes them all.
    if (key != 0 && event->text().isEmpty()) QLineEdit::keyPressEvent(event);

    // The characters arrive after the key-down, also when it moved the focus:
    // they belong to this field. The modifiers held decide whether the key
    // types at all (KeyCharacters.h). What passes the filter reaches the line
    // edit as a plain key of its own, so that typing, Backspace and their
    // undo steps are the line edit's.
    for (const QChar c : Filtered(TypedCharacters(event->key(), modifiers, event->text()))) {
        QKeyEvent typed(QEvent::KeyPress, PlainKeyFor(c), Qt::NoModifier, QString(c));
        QLineEdit::keyPressEvent(&typed);
    }
}

// Characters beyond the 8-bit code page reach the filter as "?", as they
// would in a classic 8-bit window.
QString TEdit::Filtered(const QString& characters) {
    QString passed;
    for (const QChar c : characters) {
        char key = c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
        emit OnKeyPress(this, key);
        if (key != 0) passed += QChar(static_cast<unsigned char>(key));
    }
    return passed;
}

// An input method composes as it likes; what it commits is typed, and so
// filtered.
void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(Filtered(event->commitString()), event->replacementStart(),
                             event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
            // A left click places the caret; a right click selects, so that
            // a paste from the context menu replaces the text.
            if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) selectAll();
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // Coming back to the window (after an error box or the context
            // menu) keeps caret and selection where they were.
            break;
        default: selectAll(); break;
    }
}

// No paste of the primary selection with the middle button: text enters
// unfiltered only through the context menu.
void TEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu* TEdit::createStandardContextMenu() {
    // The entries by their names, as later Qt versions name them.
    static const struct {
        const char* text;
        const char* name;
    } kEntries[] = {{"&Undo", "edit-undo"},   {"&Redo", "edit-redo"},     {"Cu&t", "edit-cut"},
                    {"&Copy", "edit-copy"},   {"&Paste", "edit-paste"},   {"Delete", "edit-delete"},
                    {"Select All", "select-all"}};
    QMenu* menu = QLineEdit::createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
        for (const auto& entry : kEntries) {
            if (action->text() == QCoreApplication::translate("QLineEdit", entry.text)) {
                action->setObjectName(QLatin1String(entry.name));
            }
        }
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, &TEdit::PasteFirstLine);
        }
    }
    return menu;
}

void TEdit::PasteFirstLine() {
    const QString clip = QGuiApplication::clipboard()->text();
    const QString line = FirstLine(clip);
    if (line.size() == clip.size()) {
        paste();  // the line edit's own, one undo step
    } else if (!line.isEmpty() || hasSelectedText()) {
        insert(line);
    }
}

#include "platform/Edit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    setDragEnabled(false);
    setMaxLength(std::numeric_limits<int>::max());  // no length limit, as on a classic edit
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(this); });
}

quint16 TEdit::VirtualKey(int qtKey) {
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
        case QEvent::InputMethod:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            return QLineEdit::event(event);
    }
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

    quint16 key = VirtualKey(event->key());
    emit OnKeyDown(this, key, modifiers);
    if (key != 0 && event->text().isEmpty()) QLineEdit::keyPressEvent(event);

    // The characters arrive after the key-down, also when it moved the focus:
    // they belong to this field. Characters beyond the 8-bit code page arrive
    // as "?", as they would in a classic 8-bit window.
    for (const QChar c : event->text()) {
        ReceiveCharacter(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
    }
}

void TEdit::ReceiveCharacter(char character) {
    char key = character;
    emit OnKeyPress(this, key);
    if (key == 0) return;
    if (key == '\b') {
        backspace();
    } else {
        insert(QString(QChar(static_cast<unsigned char>(key))));
    }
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
        default:
            selectAll();
            break;
    }
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return;  // no primary-selection paste
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(event);
}

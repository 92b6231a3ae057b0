// SPDX-License-Identifier: MIT
#include "qt/ErrorBox.h"

#include "qt/NeverMaximised.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextDocument>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "shared/LongMessage.h"

namespace {

constexpr int kWrapWidth = 420;

bool FitsALabel(const QString& message) {
    return FitsAPlainBox(std::u16string_view(reinterpret_cast<const char16_t*>(message.utf16()), static_cast<std::size_t>(message.size())),
                         [](char16_t c) { return QChar(c).isSpace(); });
}

QWidget* MessageWidget(const QString& message, QWidget* parent) {
    if (FitsALabel(message)) {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);  // a pasted text is never markup
        label->setText(message);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A wrapping label would pick a narrow width; keep short messages on
        // one line and wrap longer ones at a comfortable width.
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(message) + 2, kWrapWidth));
        return label;
    }
    // Qt's own read-only text view, on the box's face like the label, sized
    // to the screen so that the box and its OK button always fit. It wraps
    // at blanks, and anywhere in a word wider than itself.
    auto* view = new QPlainTextEdit(parent);
    // Named before it has a text: its accessible interface, which reads the
    // message as a label's, is chosen by this name when it is first asked
    // for, as the text is set.
    view->setObjectName(QStringLiteral("ErrorMessage"));
    view->setReadOnly(true);
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->setBackgroundVisible(false);
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // every line wraps
    view->setPlainText(message);
    // Half the screen wide, and as high as the text, up to a third of it.
    const QScreen* screen = parent->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int width = available.width() / 2;
    const int margins = 2 * static_cast<int>(view->document()->documentMargin());
    const int textWidth = width - view->verticalScrollBar()->sizeHint().width() - margins;
    const QFontMetrics metrics = view->fontMetrics();
    const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(textWidth, 1), INT_MAX),
                                              Qt::TextWordWrap | Qt::TextWrapAnywhere, message);
    // The view puts its lines a line spacing apart, the measure its height.
    const int lines = (needed.height() + metrics.height() - 1) / std::max(metrics.height(), 1);
    view->setFixedSize(width, std::min(available.height() / 3, lines * metrics.lineSpacing() + margins + 2));
    return view;
}

// Ctrl+C copies the selection, or the whole message when nothing is
// selected, as the platform's message boxes do.
void CopyMessage(QWidget* text) {
    if (auto* view = qobject_cast<QPlainTextEdit*>(text)) {
        if (view->textCursor().hasSelection()) {
            view->copy();
        } else {
            QApplication::clipboard()->setText(view->toPlainText());
        }
    } else if (auto* label = qobject_cast<QLabel*>(text)) {
        QApplication::clipboard()->setText(label->hasSelectedText() ? label->selectedText() : label->text());
    }
}

// The keys that read a long message, as in a viewer: they scroll it
// whatever has the focus in the box (at first OK). Returns whether `key`
// was one of them.
bool ScrollMessage(QWidget* text, const QKeyEvent* key) {
    auto* view = qobject_cast<QPlainTextEdit*>(text);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (view == nullptr || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)) return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (key->key()) {
        case Qt::Key_PageDown: action = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_PageUp: action = QAbstractSlider::SliderPageStepSub; break;
        case Qt::Key_Down: action = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_Up: action = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_End: action = QAbstractSlider::SliderToMaximum; break;
        case Qt::Key_Home: action = QAbstractSlider::SliderToMinimum; break;
        default: return false;
    }
    view->verticalScrollBar()->triggerAction(action);
    return true;
}

// The box guards itself against a maximise from its first show on, when its
// platform window exists and is not yet mapped, as the main window does.
// Asking for that window earlier through winId() would mark the box a
// native window, and Qt then makes every control of its owner, the main
// window, a native child window as well. Qt's Wayland platform gives each
// of them a subsurface and never shows what they repaint there: the results
// typed after the first error box stayed blank.
//
// It also takes the reading keys of its message before the control with the
// focus does: the OK button would ignore them, the text view would move its
// caret or copy nothing.
class ErrorDialog final : public QDialog {
public:
    using QDialog::QDialog;

    void ReadWithKeys(QWidget* text, const QList<QWidget*>& controls) {
        text_ = text;
        for (QWidget* control : controls) control->installEventFilter(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        KeepFromMaximising(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy)) {
                CopyMessage(text_);
                return true;
            }
            if (ScrollMessage(text_, key)) return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    QWidget* text_ = nullptr;
};

}  // namespace

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message) {
    QPointer<QWidget> focused = QApplication::focusWidget();

    ErrorDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowTitle(caption);
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));

    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    buttons->setCenterButtons(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(10);
    QWidget* text = MessageWidget(message, &box);
    text->setObjectName(QStringLiteral("ErrorMessage"));
    row->addWidget(text, 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QIcon());  // a plain OK, as on every classic message box
    ok->setFocus();
    box.ReadWithKeys(text, {text, ok});

    box.exec();

    // The field the user was typing in gets the focus back, caret and
    // selection as they were.
    if (focused != nullptr && focused->window()->isVisible()) {
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}


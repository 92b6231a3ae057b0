#include "platform/ErrorBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A message longer than this, or with a word too long to wrap, is shown in a
// scrolling area sized to the screen, so the box and its OK button always
// fit, however long the quoted text is.
constexpr qsizetype kLabelLimit = 300;
constexpr qsizetype kLongestWrappableWord = 60;
constexpr int kWrapWidth = 420;

bool FitsALabel(const QString& message) {
    if (message.size() > kLabelLimit) return false;
    qsizetype word = 0;
    for (QChar c : message) {
        word = c.isSpace() ? 0 : word + 1;
        if (word > kLongestWrappableWord) return false;
    }
    return true;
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
    auto* text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setPlainText(message);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    const QScreen* screen = parent->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    text->setFixedSize(available.width() / 2, available.height() / 3);
    return text;
}

}  // namespace

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message) {
    QPointer<QWidget> focused = QApplication::focusWidget();

    QDialog box(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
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
    row->addWidget(MessageWidget(message, &box), 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setIcon(QIcon());  // a plain OK, as on every classic message box
    ok->setFocus();

    box.exec();

    // The field the user was typing in gets the focus back, caret and
    // selection as they were.
    if (focused != nullptr && focused->window()->isVisible()) {
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

// SPDX-License-Identifier: MIT
#include "qt/ErrorBox.h"

#include "qt/NeverMaximised.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>

#include "shared/LongMessage.h"

namespace {

constexpr int kWrapWidth = 420;

// Whether `position` falls between the two halves of a surrogate pair.
bool SplitsSurrogatePair(const QString& text, qsizetype position) {
    return position > 0 && position < text.size() && text[position - 1].isHighSurrogate() &&
           text[position].isLowSurrogate();
}

bool IsLineBreak(QChar c) { return ::IsLineBreak(c.unicode()); }

bool FitsALabel(const QString& message) {
    return FitsAPlainBox(std::u16string_view(reinterpret_cast<const char16_t*>(message.utf16()), static_cast<std::size_t>(message.size())),
                         [](char16_t c) { return QChar(c).isSpace(); });
}

// Read-only view of a long message that draws only the rows in sight.
// QPlainTextEdit lays a paragraph out whole, and a pasted million characters
// without a blank are one paragraph: a million digits took it over two
// minutes to wrap, searching for a word boundary anew on every line. Here
// the rows are found in one pass over the characters' advances (wrapping
// after a blank where there is one, else anywhere), and each paint shapes
// only the few rows it shows. Every character of the message is in some row;
// line breaks in the message start a new row.
class LongMessageView final : public QAbstractScrollArea {
    Q_OBJECT
    // The whole message, as the view shows it.
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    LongMessageView(const QString& message, QSize size, QWidget* parent)
        : QAbstractScrollArea(parent), message_(message) {
        setFrameShape(QFrame::NoFrame);
        viewport()->setAutoFillBackground(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFixedSize(size);
        const int textWidth = size.width() - verticalScrollBar()->sizeHint().width() - 2 * kMargin;
        BreakIntoRows(std::max(textWidth, 1));
        const int lineHeight = fontMetrics().lineSpacing();
        verticalScrollBar()->setSingleStep(lineHeight);
        verticalScrollBar()->setPageStep(size.height());
        verticalScrollBar()->setRange(
            0, std::max(0, static_cast<int>(std::min<qsizetype>(rows_.size() * lineHeight, INT_MAX / 2)) -
                               size.height()));
    }

    QString text() const { return message_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics = fontMetrics();
        const int lineHeight = metrics.lineSpacing();
        const int offset = verticalScrollBar()->value();
        const qsizetype first = std::max(0, (offset + event->rect().top()) / lineHeight);
        const qsizetype last = std::min(rows_.size() - 1, qsizetype((offset + event->rect().bottom()) / lineHeight));
        for (qsizetype row = first; row <= last; ++row) {
            const int top = static_cast<int>(row * lineHeight) - offset;
            const auto [start, length] = rows_[row];
            painter.drawText(QPoint(kMargin, top + metrics.ascent()), message_.mid(start, length));
        }
    }

    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    static constexpr int kMargin = 2;

    struct Row {
        qsizetype start;
        qsizetype length;
    };

    // Greedy wrapping on the advances of single characters, cached per
    // character: the sum is what drawText needs give or take kerning, for
    // which the margin leaves room.
    void BreakIntoRows(int width) {
        const QFontMetricsF metrics(font());
        std::array<qreal, 128> ascii{};
        for (char16_t c = 0; c < ascii.size(); ++c) ascii[c] = metrics.horizontalAdvance(QChar(c));
        QHash<char32_t, qreal> others;
        auto advance = [&](qsizetype at, qsizetype length) -> qreal {
            const char16_t c = message_[at].unicode();
            if (c < ascii.size()) return ascii[c];
            const char32_t key = length == 2 ? QChar::surrogateToUcs4(c, message_[at + 1].unicode()) : c;
            auto found = others.constFind(key);
            if (found == others.constEnd()) {
                found = others.insert(key, metrics.horizontalAdvance(message_.mid(at, length)));
            }
            return *found;
        };

        qsizetype start = 0;         // of the row being filled
        qreal used = 0;              // its width so far
        qsizetype afterBlank = -1;   // where it could wrap at a word boundary
        qreal usedAtBlank = 0;
        const qsizetype size = message_.size();
        for (qsizetype at = 0; at < size;) {
            const QChar c = message_[at];
            if (IsLineBreak(c)) {
                rows_.append({start, at - start});
                at += (c == u'\r' && at + 1 < size && message_[at + 1] == u'\n') ? 2 : 1;
                start = at;
                used = 0;
                afterBlank = -1;
                continue;
            }
            const qsizetype length = SplitsSurrogatePair(message_, at + 1) ? 2 : 1;
            // A combining mark stays with the character it belongs to.
            const bool mark = c.isMark();
            const qreal w = advance(at, length);
            if (!mark && at > start && used + w > width) {
                const bool atBlank = afterBlank > start;
                const qsizetype end = atBlank ? afterBlank : at;
                rows_.append({start, end - start});
                used = atBlank ? used - usedAtBlank : 0;
                start = end;
                afterBlank = -1;
            }
            used += w;
            at += length;
            if (c == u' ') {
                afterBlank = at;
                usedAtBlank = used;
            }
        }
        rows_.append({start, size - start});
    }

    QString message_;
    QList<Row> rows_;
};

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
    const QScreen* screen = parent->screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    return new LongMessageView(message, QSize(available.width() / 2, available.height() / 3), parent);
}

// The box guards itself against a maximise from its first show on, when its
// platform window exists and is not yet mapped, as the main window does.
// Asking for that window earlier through winId() would mark the box a
// native window, and Qt then makes every control of its owner, the main
// window, a native child window as well. Qt's Wayland platform gives each
// of them a subsurface and never shows what they repaint there: the results
// typed after the first error box stayed blank.
class ErrorDialog final : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        KeepFromMaximising(this);
    }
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

    box.exec();

    // The field the user was typing in gets the focus back, caret and
    // selection as they were.
    if (focused != nullptr && focused->window()->isVisible()) {
        focused->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
}

#include "ErrorBox.moc"

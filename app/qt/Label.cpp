// SPDX-License-Identifier: MIT
#include "qt/Label.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyle>

// QLabel draws such a caption through the style's drawItemText in the
// contents rectangle; anything else (a frame, margins, an indent, wrapping,
// rich or selectable text, a mnemonic for a buddy, a style sheet) is left
// to QLabel.
bool TLabel::DrawsPlainCaption() const {
    return frameShape() == QFrame::NoFrame && frameWidth() == 0 && margin() == 0 && indent() <= 0 &&
           !wordWrap() && textFormat() == Qt::PlainText && buddy() == nullptr &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
           !style()->inherits("QStyleSheetStyle");
}

// Qt's own Fusion and Windows styles draw an enabled item text as drawText
// in the text role's brush; others may add to it (a shadow, a glow).
bool TLabel::StyleDrawsPlainText() const {
    const QStyle* drawing = style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) drawing = proxy->baseStyle();
    const char* name = drawing->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

void TLabel::paintEvent(QPaintEvent* event) {
    const bool opaque = testAttribute(Qt::WA_OpaquePaintEvent);
    if (!DrawsPlainCaption()) {
        if (opaque) QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (opaque) painter.fillRect(rect(), palette().brush(backgroundRole()));
    const QString caption = text();
    if (caption.isEmpty()) return;
    const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (painted_ && isEnabled() && StyleDrawsPlainText()) {
        if (!numberGlyphs_ || !numberGlyphs_->MadeFor(font(), this)) numberGlyphs_.emplace(font(), this);
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        if (numberGlyphs_->Draw(painter, contentsRect(), flags, caption)) return;
    }
    painted_ = true;
    // QLabel hands the style a copy of this palette, through a style option
    // made for no other purpose.
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), caption, foregroundRole());
}

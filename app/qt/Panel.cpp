// SPDX-License-Identifier: MIT
#include "qt/Panel.h"

#include <QPainter>

// Keeps both colours in the widget's palette and only the caption in a field; paintEvent draws
// from the two.
TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without this a child widget would not fill itself with the Window colour that setColor
    // changes.
    setAutoFillBackground(true);
}

void TPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    // Setting the palette also schedules the repaint, so no update() is needed.
    setPalette(p);
}

void TPanel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

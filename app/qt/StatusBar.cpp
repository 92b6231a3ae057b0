// SPDX-License-Identifier: MIT
#include "qt/StatusBar.h"

#include "qt/Accessibility.h"

#include <QPainter>
#include <qdrawutil.h>

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TStatusBar::setPanelText(int index, const QString& text) {
    if (texts_[index] == text) return;
    texts_[index] = text;
    update(panelRect(index));
    NotifyPanelTextChanged(this, index);
}

QRect TStatusBar::panelRect(int index) const {
    // A 2-pixel gap above the panels, as classic bars have. The last panel
    // starts where panel 0 ends, so the two frames meet without a gap.
    const int top = 2;
    const int height = this->height() - top;
    if (index == 0) return QRect(0, top, widths_[0], height);
    return QRect(widths_[0], top, width() - widths_[0], height);
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    for (int i = 0; i < 2; ++i) {
        const QRect r = panelRect(i);
        qDrawShadePanel(&painter, r, palette(), true, 1);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         texts_[i]);
    }
}

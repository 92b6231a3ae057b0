// SPDX-License-Identifier: MIT
#include "qt/Bevel.h"

#include <QPainter>

void TBevel::paintEvent(QPaintEvent*) {
    // Cosmetic pens are one device pixel wide at any scale, so the shadow and
    // the highlight of a 3-pixel line stay two distinct pixel rows.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(QPen(palette().color(QPalette::Dark), 0));
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(QPen(palette().color(QPalette::Light), 0));
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

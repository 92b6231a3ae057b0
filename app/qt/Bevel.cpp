// SPDX-License-Identifier: MIT
#include "qt/Bevel.h"

#include <QPainter>

void TBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The device pixels the widget covers: its edges rounded to the nearest
    // pixel boundary, as Qt rounds the widget's clip. A line drawn in logical
    // coordinates at half a pixel would fall outside it.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF exact = toDevice.mapRect(QRectF(rect()));
    const QRect pixels(QPoint(qRound(exact.left()), qRound(exact.top())),
                       QPoint(qRound(exact.right()) - 1, qRound(exact.bottom()) - 1));
    if (pixels.width() < 2 || pixels.height() < 2) return;
    painter.setWorldTransform(toDevice.inverted(), true);

    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), 1), shadow);
    painter.fillRect(QRect(pixels.left(), pixels.top(), 1, pixels.height()), shadow);
    painter.fillRect(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), light);
    painter.fillRect(QRect(pixels.right(), pixels.top(), 1, pixels.height()), light);
}

// SPDX-License-Identifier: MIT
#include "qt/Hints.h"

#include <QVariant>
#include <QWidget>

QString HintTextAt(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

QString LongHintPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString ShortHintPart(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

bool ShowsTooltip(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QVariant showHint = widget->property(kShowHintProperty);
        if (showHint.isValid()) return showHint.toBool();
    }
    return false;
}

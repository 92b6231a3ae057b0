// SPDX-License-Identifier: MIT
#include "qt/Hints.h"

#include <QVariant>
#include <QWidget>

#include "shared/HintText.h"

QString HintTextAt(const QWidget* widget) {
    // The window itself is still checked but the walk ends there, so a dialog never takes its
    // owner's hint.
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QString hint = widget->property(kHintProperty).toString();
        if (!hint.isEmpty()) return hint;
    }
    return {};
}

QString LongHintPart(const QString& hint) {
    const std::string text = hint.toStdString();
    // The std::string argument picks the other overload, so this does not call itself.
    return QString::fromStdString(std::string(::LongHintPart(text)));
}

QString ShortHintPart(const QString& hint) {
    const std::string text = hint.toStdString();
    return QString::fromStdString(std::string(::ShortHintPart(text)));
}

bool ShowsTooltip(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        const QVariant showHint = widget->property(kShowHintProperty);
        // A set false ends the search too, so a control can refuse the tooltip its parent allows.
        if (showHint.isValid()) return showHint.toBool();
    }
    return false;
}

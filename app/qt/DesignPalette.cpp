// SPDX-License-Identifier: MIT
#include "qt/DesignPalette.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

QPalette DesignPalette() {
    // Fusion's own palette is the light one Qt uses on a desktop without a
    // theme, so the window looks exactly as on a light desktop. Fusion is
    // built into Qt Widgets and is always there.
    static const QPalette palette = [] {
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion != nullptr ? fusion->standardPalette() : QPalette(QColor(239, 239, 239));
    }();
    return palette;
}

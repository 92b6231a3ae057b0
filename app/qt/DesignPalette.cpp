// SPDX-License-Identifier: MIT
#include "qt/DesignPalette.h"

#include <QColor>

QPalette DesignPalette() {
    // Qt's light palette, the one Qt Widgets use on a desktop without a
    // theme, written out: Qt's own ways to get it (Fusion's standard
    // palette and Qt's internal default) turn dark under a dark theme.
    static const QPalette palette = [] {
        const QColor face(239, 239, 239);
        const QColor dark = face.darker(150);
        const QColor mid = face.darker(130);
        const QColor shadow = dark.darker(135);
        const QColor disabledText(190, 190, 190);
        QColor placeholder(Qt::black);
        placeholder.setAlpha(128);

        // Every colour is set one by one, so that each counts as set on the
        // window: a platform theme (gtk3, qt6ct) also gives palettes per
        // control class, and those would win over colours the controls
        // merely inherit.
        QPalette p;
        const auto all = [&p](QPalette::ColorRole role, const QColor& colour) {
            for (int group = 0; group < QPalette::NColorGroups; ++group) {
                p.setColor(static_cast<QPalette::ColorGroup>(group), role, colour);
            }
        };
        all(QPalette::WindowText, Qt::black);
        all(QPalette::Button, face);
        all(QPalette::Light, face.lighter(150));
        all(QPalette::Midlight, mid.lighter(110));
        all(QPalette::Dark, dark);
        all(QPalette::Mid, mid);
        all(QPalette::Text, Qt::black);
        all(QPalette::BrightText, Qt::white);
        all(QPalette::ButtonText, Qt::black);
        all(QPalette::Base, Qt::white);
        all(QPalette::Window, face);
        all(QPalette::Shadow, shadow);
        all(QPalette::Highlight, QColor(48, 140, 198));
        all(QPalette::HighlightedText, Qt::white);
        all(QPalette::Link, Qt::blue);
        all(QPalette::LinkVisited, Qt::magenta);
        all(QPalette::AlternateBase, QColor(247, 247, 247));
        all(QPalette::NoRole, Qt::black);
        all(QPalette::ToolTipBase, QColor(255, 255, 220));
        all(QPalette::ToolTipText, Qt::black);
        all(QPalette::PlaceholderText, placeholder);
        p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
        p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
        p.setColor(QPalette::Disabled, QPalette::Base, face);
        p.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
        p.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
        return p;
    }();
    return palette;
}

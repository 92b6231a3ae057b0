// SPDX-License-Identifier: MIT
// The window's layout as a person sees it, read from tests/window_layout.json,
// which the end-to-end tests read as well. The widget tests compare the live
// window with it; it is deliberately not taken from the form description,
// which would only compare that description with itself.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

struct LaidOutControl {
    QString name;
    QRect place;  // in the parent's client area
    // Sized to its caption: only its left, top and height are fixed, and the
    // width of `place` is the one in the designer's font.
    bool sizedToCaption = false;
    QString caption;
    QString hint;
    QColor fontColour;  // invalid: the window's own text colour
};

struct StatusPanel {
    int width = 0;
    QString textAtStart;
};

struct WindowLayout {
    QString captionPrefix;
    QSize clientSize;
    int components = 0;

    LaidOutControl header;
    QColor headerColour;
    LaidOutControl icon;  // placed in the header
    QList<QRect> gridLines;

    QList<LaidOutControl> columnCaptions;
    QList<LaidOutControl> inputFields;  // in tab order
    QList<LaidOutControl> resultFields;
    QList<LaidOutControl> unitSigns;

    LaidOutControl statusBar;
    QList<StatusPanel> statusPanels;

    // The thirteen fields that have a hint: the input fields, then the results.
    QList<LaidOutControl> Fields() const { return inputFields + resultFields; }
    // The field of that name; fails the running test if there is none.
    LaidOutControl Field(const QString& name) const;
};

// Read once, on first use.
const WindowLayout& TheWindowLayout();

// SPDX-License-Identifier: MIT
// A lowered box: shadow on the top and left edge, highlight on the bottom and
// right, one device pixel each. Thin bevels of 3 pixels rule the window into
// its grid; at a fractional scale (120 dpi is 1.25) most of them start on
// half a device pixel, so they are drawn in device pixels, snapped to the
// pixels that the widget covers on the screen.
#pragma once

#include <QFrame>

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A lowered box: shadow on the top and left edge, highlight on the bottom and
// right. Thin bevels of 3 pixels rule the window into its grid.
#pragma once

#include <QFrame>

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget* parent = nullptr) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
};

// SPDX-License-Identifier: MIT
// A picture drawn unscaled at its top-left corner.
#pragma once

#include <QLabel>

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr) : QLabel(parent) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setScaledContents(false);
    }
};

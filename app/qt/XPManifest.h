// SPDX-License-Identifier: MIT
// Stands for the Windows visual-styles manifest that the program carries;
// on Linux it has no behaviour and is never shown.
#pragma once

#include <QWidget>

class TXPManifest : public QWidget {
    Q_OBJECT
public:
    explicit TXPManifest(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
};

// SPDX-License-Identifier: MIT
// The modal error box: the critical icon, the message, one OK button. While
// it is open no other window of the program takes input; when it closes, the
// window that was active gets its focus back.
#pragma once

#include <QString>

class QWidget;

void ShowErrorBox(QWidget* owner, const QString& caption, const QString& message);

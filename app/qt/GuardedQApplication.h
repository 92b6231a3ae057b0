// SPDX-License-Identifier: MIT
// QApplication with a last guard around every event it delivers, for errors
// that arise outside the handlers (which guard themselves).
#pragma once

#include <QApplication>

#include "qt/Application.h"

class GuardedQApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (Application != nullptr) Application->HandleException();
            return false;
        }
    }
};

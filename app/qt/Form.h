// SPDX-License-Identifier: MIT
// A top-level window built from a form description: fixed frame with only a
// close button, OnCreate once it is fully constructed, OnShow before it
// first becomes visible, and placement in the middle of the desktop.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "qt/Types.h"

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);

    // Raised by the application once the window is completely constructed.
    void DoCreate() { emit OnCreate(this); }

    // The caption, UTF-8.
    std::string Caption() const { return windowTitle().toStdString(); }
    void SetCaption(std::string_view caption) {
        setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    }

signals:
    void OnCreate(TObject* Sender);
    void OnShow(TObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceInDesktopCentre();
    bool placed_ = false;
    bool awaitingFrame_ = false;
};

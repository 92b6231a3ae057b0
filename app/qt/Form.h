// SPDX-License-Identifier: MIT
// A top-level window built from a form description: fixed frame with only a
// close button, OnCreate once it is fully constructed, OnShow before it
// first becomes visible, and placement in the middle of the desktop.
#pragma once

#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);

    // Raised by the application once the window is completely constructed.
    void DoCreate() { emit OnCreate(this); }

signals:
    void OnCreate(QObject* Sender);
    void OnShow(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceInDesktopCentre();
    bool placed_ = false;
    bool awaitingFrame_ = false;
};

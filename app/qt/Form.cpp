// SPDX-License-Identifier: MIT
#include "qt/Form.h"

#include "qt/DesignPalette.h"
#include "qt/NeverMaximised.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <algorithm>

TForm::TForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Every control inherits the light face the fixed result colours need;
    // the error box, a window of its own, follows the desktop's theme.
    setPalette(DesignPalette());
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;  // restored from minimised: no OnShow
    emit OnShow(this);
    KeepFromMaximising(this);
    // The show event arrives before the window is mapped, so the first
    // placement is never seen at another spot.
    if (!placed_) {
        placed_ = true;
        PlaceInDesktopCentre();
        // On X11 the frame that the window manager adds is known only once
        // the window is mapped; then the outer size is centred once more.
        if (windowHandle() != nullptr && windowHandle()->frameMargins().isNull()) {
            awaitingFrame_ = true;
            windowHandle()->installEventFilter(this);
        }
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (awaitingFrame_ && watched == windowHandle() && event->type() == QEvent::Expose) {
        awaitingFrame_ = false;
        windowHandle()->removeEventFilter(this);
        if (!windowHandle()->frameMargins().isNull()) PlaceInDesktopCentre();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::PlaceInDesktopCentre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect desktop = screen->virtualGeometry();
    const QSize outer = frameGeometry().size();
    // Never at a negative coordinate, also on a desktop smaller than the window.
    move(std::max(0, (desktop.width() - outer.width()) / 2),
         std::max(0, (desktop.height() - outer.height()) / 2));
}

// SPDX-License-Identifier: MIT
#include "qt/Form.h"

#include "qt/DesignPalette.h"
#include "qt/NeverMaximised.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>

namespace {
// How long after the first show the window waits for its frame; a window
// manager adds one within milliseconds, or never (none is running).
constexpr int kFrameWaitMs = 3000;
// How long after the frame is known the window still corrects its place:
// the window manager's own placement may come in some milliseconds later.
constexpr int kFrameSettleMs = 500;
}  // namespace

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
        // On X11 the frame that the window manager adds becomes known some
        // milliseconds after the window is mapped, at no fixed moment: before
        // or after the first expose, with the window manager's own placement
        // in between. Until that has settled, every place the window system
        // reports is checked against the centre of the outer size.
        if (windowHandle() != nullptr) {
            followingFrame_ = true;
            frameKnown_ = false;
            windowHandle()->installEventFilter(this);
            followFrameLimit_.start(kFrameWaitMs, this);
        }
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (followingFrame_ && watched == windowHandle()) FollowFrame(event->type());
    return QWidget::eventFilter(watched, event);
}

void TForm::FollowFrame(QEvent::Type type) {
    if (type != QEvent::Expose && type != QEvent::Move && type != QEvent::Resize) return;
    QWindow* window = windowHandle();
    if (window->frameMargins().isNull()) return;  // not framed yet
    if (!frameKnown_) {
        frameKnown_ = true;
        followFrameLimit_.start(kFrameSettleMs, this);
    }
    PlaceInDesktopCentre();
}

void TForm::StopFollowingFrame() {
    followingFrame_ = false;
    followFrameLimit_.stop();
    if (windowHandle() != nullptr) windowHandle()->removeEventFilter(this);
}

void TForm::timerEvent(QTimerEvent* event) {
    if (event->timerId() == followFrameLimit_.timerId()) {
        StopFollowingFrame();
    } else {
        QWidget::timerEvent(event);
    }
}

void TForm::PlaceInDesktopCentre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect desktop = screen->virtualGeometry();
    // The window's own view of its frame: the widget's copy of the frame's
    // size is taken once and not renewed when the frame becomes known.
    const QWindow* window = windowHandle();
    const QRect outer = window != nullptr ? window->frameGeometry() : frameGeometry();
    // Never at a negative coordinate, also on a desktop smaller than the window.
    const QPoint centre(std::max(0, (desktop.width() - outer.width()) / 2),
                        std::max(0, (desktop.height() - outer.height()) / 2));
    if (outer.topLeft() == centre) return;
    if (window != nullptr) {
        windowHandle()->setFramePosition(centre);
    } else {
        move(centre);
    }
}

// SPDX-License-Identifier: MIT
#include "qt/NeverMaximised.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <utility>

namespace {
constexpr const char* kGuarded = "diziNeverMaximised";
constexpr Qt::WindowStates kTakesCompositorsSize = Qt::WindowMaximized | Qt::WindowFullScreen;

// Asks for the normal state once the window system has applied a maximised
// one (on Wayland, Qt sends a state change only against the state last
// applied, so not earlier), and takes the window's own size back after a
// resize beyond its limits. On Wayland it also lifts the size limits as
// soon as a maximise is requested, and sets them again once the window is
// back in its normal state, which in that state may take its own size.
class MaximiseUndoer final : public QObject {
public:
    explicit MaximiseUndoer(QWidget* window) : QObject(window), window_(window) {
        // On the request itself, before the compositor's answer arrives: the
        // limits are lifted in time for the size it names.
        if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
        connect(window->windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if ((state & kTakesCompositorsSize) && !fixed_) {
                fixed_ = std::pair(window_->minimumSize(), window_->maximumSize());
                window_->setMinimumSize(0, 0);
                window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The compositor's answer arrives as a state change of the widget,
        // which (unlike the platform window's state) follows what the
        // compositor applied, not what was requested.
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            (fixed_ || (window_->windowState() & kTakesCompositorsSize))) {
            QTimer::singleShot(0, this, &MaximiseUndoer::Settle);
        }
        // Weston maximises an X11 window by resizing it alone, without
        // telling it of a state; the window takes its own size back.
        if (watched == window_ && event->type() == QEvent::Resize && !fixed_ && !Fits(window_->size())) {
            QTimer::singleShot(0, this, [this] {
                if (!fixed_ && !Fits(window_->size())) {
                    window_->resize(window_->size().boundedTo(window_->maximumSize()).expandedTo(window_->minimumSize()));
                }
            });
        }
        return false;
    }

private:
    bool Fits(QSize size) const {
        return size == size.boundedTo(window_->maximumSize()).expandedTo(window_->minimumSize());
    }

    void Settle() {
        if (window_->windowState() & kTakesCompositorsSize) {
            QWindow* handle = window_->windowHandle();
            handle->setWindowStates(handle->windowStates() & ~kTakesCompositorsSize);
            return;
        }
        if (!fixed_) return;
        const auto [minimum, maximum] = *fixed_;
        fixed_.reset();
        window_->setMinimumSize(minimum);
        window_->setMaximumSize(maximum);
    }

    QWidget* window_;
    std::optional<std::pair<QSize, QSize>> fixed_;
};

}  // namespace

void KeepFromMaximising(QWidget* window) {
    if (window == nullptr) return;
    QWindow* handle = window->windowHandle();
    if (handle == nullptr || handle->property(kGuarded).toBool()) return;
    handle->setProperty(kGuarded, true);

    window->installEventFilter(new MaximiseUndoer(window));
}

// SPDX-License-Identifier: MIT
// A top-level window built from a form description: fixed frame with only a
// close button, OnCreate once it is fully constructed, OnShow before it
// first becomes visible, and placement in the middle of the desktop.
#pragma once

#include <QBasicTimer>
#include <QEvent>
#include <QFont>
#include <QWidget>
#include <string>
#include <string_view>

#include "qt/DesignFonts.h"
#include "qt/Types.h"

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);

    // The form description's font, in the design family's stand-in; the
    // controls without a font of their own inherit it. The generated code
    // calls this, as the label's and the panel's; QWidget::setFont, which
    // it hides, still takes any font as it is.
    void setFont(const QFont& font) { QWidget::setFont(WithInstalledStandIn(font)); }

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
    void timerEvent(QTimerEvent* event) override;

private:
    void PlaceInDesktopCentre();
    void FollowFrame(QEvent::Type type);
    void StopFollowingFrame();
    bool placed_ = false;
    bool followingFrame_ = false;
    bool frameKnown_ = false;
    QBasicTimer followFrameLimit_;
};

// SPDX-License-Identifier: MIT
// The application object: the one place that knows the program's title,
// shows errors, guards every handler and works out the status-bar hint when
// the event loop falls idle. A thin layer over QApplication that gives the
// behaviour the window code is written against; what every layer does alike
// (the title, creating the main window, the guard, the hint) comes from
// BasicApplication.
#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <functional>

#include "base/BasicApplication.h"
#include "qt/Types.h"

class Exception;
class TForm;

class TApplication : public BasicApplication<TApplication, TForm, QObject> {
    Q_OBJECT
public:
    // Shows one error: the caption (always the title) and the message, after
    // the full-stop rule. Replaceable so tests can capture it.
    using ErrorDisplay = std::function<void(const QString& caption, const QString& message)>;

    explicit TApplication(QApplication& qt);
    ~TApplication() override;

    // Fonts, tooltip timings, the decimal separator and the idle hook.
    void Initialize();

    // CreateForm, as every layer: BasicApplication. A window is a
    // top-level widget: it has no parent.
    static QWidget* FormOwner() { return nullptr; }

    // Shows the main window and processes events until it is closed.
    void Run();

    // Cancels a mouse capture and shows the error.
    void ShowException(const Exception& error);

    void SetErrorDisplay(ErrorDisplay display) { errorDisplay_ = std::move(display); }
    // Works out the hint of the control under the pointer now, as the
    // idle processing does; for tests.
    void UpdateHint();

private:
    // UpdateHint, unless only events that leave the control under the
    // pointer alone came since it last ran.
    void UpdateHintWhenIdle();
    void ReadDecimalSeparator();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QApplication& qt_;
    ErrorDisplay errorDisplay_;
    bool pointerMayHaveMoved_ = true;
};

// The program's one application object.
extern TApplication* Application;

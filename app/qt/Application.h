// SPDX-License-Identifier: MIT
// The application object: the one place that knows the program's title,
// shows errors, guards every handler and works out the status-bar hint when
// the event loop falls idle. A thin layer over QApplication that gives the
// behaviour the window code is written against.
#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <functional>

#include "ErrorRouting.h"
#include "GuardedHandlers.h"
#include "qt/Types.h"

class Exception;
class TForm;

class TApplication : public QObject, public GuardedHandlers<TApplication> {
    Q_OBJECT
public:
    // Shows one error: the caption (always the title) and the message, after
    // the full-stop rule. Replaceable so tests can capture it.
    using ErrorDisplay = std::function<void(const QString& caption, const QString& message)>;

    explicit TApplication(QApplication& qt);
    ~TApplication() override;

    // Fonts, tooltip timings, the decimal separator and the idle hook.
    void Initialize();

    QString Title;

    // Creates the window into `reference`; a failed construction leaves it
    // as it was. The first window created becomes MainForm. Runs the
    // window's OnCreate once the window is fully constructed.
    template <class Form>
    void CreateForm(Form*& reference);

    // Shows the main window and processes events until it is closed.
    void Run();

    TForm* MainForm() const { return mainForm_; }

    void ShowException(const Exception& error);
    // Call from inside a catch block: cancels a mouse capture and shows the
    // error.
    void HandleException() noexcept;

    // The hint of the control under the pointer, worked out when the loop
    // falls idle; OnHint runs each time it changes.
    QString Hint;
    std::function<void(TObject* Sender)> OnHint;

    void SetErrorDisplay(ErrorDisplay display) { errorDisplay_ = std::move(display); }
    // Works out the hint now, as the idle processing does; for tests.
    void UpdateHint();

private:
    // UpdateHint, unless only events that leave the control under the
    // pointer alone came since it last ran.
    void UpdateHintWhenIdle();
    void AdoptMainForm(TForm* form);
    void ReadDecimalSeparator();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QApplication& qt_;
    TForm* mainForm_ = nullptr;
    ErrorDisplay errorDisplay_;
    bool pointerMayHaveMoved_ = true;
};

// The program's one application object.
extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
    reference = new Form(nullptr);
    AdoptMainForm(reference);
}

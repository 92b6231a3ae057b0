// SPDX-License-Identifier: MIT
// The application object: the program's title (the tab's title, as the
// desktop's task-bar entry), the error display, the guard around every
// handler, the status-bar hint and the decimal separator from the
// browser's language.
//
// A page has no message loop of its own: the browser's event loop calls the
// window through the functions of Events.cpp, each inside the guard.
#pragma once

#include <functional>
#include <new>
#include <string>

#include "ErrorRouting.h"
#include "GuardedHandlers.h"
#include "Types.h"

class Exception;
class TControl;
class TForm;

class TApplication : public TObject, public GuardedHandlers<TApplication> {
public:
    TApplication();
    ~TApplication() override;

    // The decimal separator.
    void Initialize();

    // UTF-8; names the tab and captions every error box.
    std::string Title;

    // Creates the window into `reference`, which holds it already while the
    // constructor runs and is emptied again if construction fails. The first
    // window created becomes MainForm. Runs the window's OnCreate at the end.
    template <class Form>
    void CreateForm(Form*& reference);

    // Shows the main window; from then on the browser's events drive it.
    void Run();

    TForm* MainForm() const { return mainForm_; }

    void ShowException(const Exception& error);
    // Call from inside a catch block: shows the error.
    void HandleException() noexcept;

    // The hint of the control under the pointer (UTF-8); OnHint runs each
    // time it changes.
    std::string Hint;
    std::function<void(TObject* Sender)> OnHint;

    // -- From the page --
    // The pointer is over `control` now (null: over none of the window's).
    void PointerOver(const TControl* control);
    // Tab or Shift+Tab in `control`; false when it is no dialog key there.
    bool DialogKey(const TControl* control, bool forward);
    // The browser's language changed: the separator is read afresh.
    void ReadDecimalSeparator();

private:
    void AdoptMainForm(TForm* form);

    TForm* mainForm_ = nullptr;
};

// The program's one application object.
extern TApplication* Application;

template <class Form>
void TApplication::CreateForm(Form*& reference) {
    void* storage = ::operator new(sizeof(Form));
    reference = static_cast<Form*>(storage);
    try {
        new (storage) Form(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    AdoptMainForm(reference);
}

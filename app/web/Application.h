// SPDX-License-Identifier: MIT
// The application object: the program's title (the tab's title, as the
// desktop's task-bar entry), the error display, the guard around every
// handler, the status-bar hint and the decimal separator from the
// browser's language.
//
// A page has no message loop of its own: the browser's event loop calls the
// window through the functions of Events.cpp, each inside the guard.
#pragma once

#include "base/BasicApplication.h"
#include "web/Form.h"
#include "base/HandlerTypes.h"

class Exception;
class TControl;

class TApplication : public BasicApplication<TApplication, TForm, TObject> {
public:
    TApplication();
    ~TApplication() override;

    // The decimal separator.
    void Initialize();

    // Shows the main window; from then on the browser's events drive it.
    void Run();

    void ShowException(const Exception& error);

    // -- From the page --
    // The pointer is over `control` now (null: over none of the window's).
    using BasicApplication::PointerOver;
    // Tab or Shift+Tab in `control`; false when it is no dialog key there.
    bool DialogKey(const TControl* control, bool forward);
    // The browser's language changed: the separator is read afresh.
    void ReadDecimalSeparator();
};

// The program's one application object.
extern TApplication* Application;

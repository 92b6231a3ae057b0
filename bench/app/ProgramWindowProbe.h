// SPDX-License-Identifier: MIT
// The start-up that the probes of the real window share: the program's own
// start-up up to the event loop, with the main window built, shown and
// active, on whatever Qt platform the probe runs.
#pragma once

#include <QString>
#include <cstdlib>
#include <iostream>

#include "window/Unit_Tarvanel.h"
#include "qt/Application.h"

// A probe has nobody to click an error box away, and a figure measured
// after an error would not be the figure of the keystroke it claims: any
// error ends the probe at once, with the message on stderr.
inline void AbortOnAnyError(TApplication& application, const char* probe) {
    application.SetErrorDisplay([probe](const QString&, const QString& message) {
        std::cerr << probe << ": unexpected error: " << message.toStdString() << '\n';
        std::abort();
    });
}

// `application` is the program's application object, made after
// LoadProgramResources() as main() makes it.
inline void OpenMainWindow(TApplication& application, const char* probe) {
    AbortOnAnyError(application, probe);
    Application->Initialize();
    Application->Title = "Dizidozivuzude";
    Application->CreateForm(Form_Tarvanel);
    Form_Tarvanel->show();
    Form_Tarvanel->activateWindow();
}

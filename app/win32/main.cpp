// SPDX-License-Identifier: MIT
// Start-up: application, title, main window, message loop. The exit code is
// 0 on every orderly end, also after an error at start-up.
#include "win32/Controls.h"
#include "window/Unit_Tarvanel.h"
#include "calc/Errors.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    TApplication application;
    try {
        Application->Initialize();
        Application->Title = "Dizidozivuzude";
        Application->CreateForm(Form_Tarvanel);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}

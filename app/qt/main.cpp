// SPDX-License-Identifier: MIT
// Start-up: application, title, main window, event loop. The exit code is 0
// on every orderly end, also after an error at start-up.
#include "qt/Resources.h"
#include "Unit_Tarvanel.h"
#include "calc/Errors.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"

int main(int argc, char* argv[]) {
    GuardedQApplication qt(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(DIZI_DESKTOP_FILE_NAME));
    LoadProgramResources();
    TApplication application(qt);
    try {
        Application->Initialize();
        Application->Title = QStringLiteral("Dizidozivuzude");
        Application->CreateForm(Form_Tarvanel);
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}

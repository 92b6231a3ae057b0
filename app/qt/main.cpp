// SPDX-License-Identifier: MIT
// Start-up: application, title, main window, event loop. The exit code is 0
// on every orderly end, also after an error at start-up.
#include "qt/Resources.h"
#include "Unit_Tarvanel.h"
#include "calc/Errors.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"

int main(int argc, char* argv[]) {
    // The program takes no arguments, and Qt is given none either: options
    // such as -reverse, -style or -platform would change the window. The
    // environment (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE) still chooses them.
    // QApplication keeps a reference to both for its whole life.
    // A process may even be started without a name of its own.
    char fallbackName[] = "dizidozivuzude";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    GuardedQApplication qt(qtArgc, qtArgv);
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

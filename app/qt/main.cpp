// SPDX-License-Identifier: MIT
// Start-up: application, title, main window, event loop. The exit code is 0
// on every orderly end, also after an error at start-up and when the session
// ends the program or its display goes away; it is kNoDisplayExitCode only
// where no display opens.
#include "qt/DisplayPlatform.h"
#include "qt/Resources.h"
#include "window/Unit_Tarvanel.h"
#include "calc/Errors.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"
#include "qt/TerminationSignals.h"

int main(int argc, char* argv[]) {
    if (!ChooseDisplayPlatform()) return kNoDisplayExitCode;
    EndCleanlyIfNoDisplayOpens();
    // The program takes no arguments, and Qt is given none either: options
    // such as -reverse, -style or -platform would change the window. The
    // environment (QT_QPA_PLATFORM, QT_STYLE_OVERRIDE) still chooses them.
    // QApplication keeps a reference to both for its whole life.
    // A process may even be started without a name of its own.
    char fallbackName[] = "dizidozivuzude";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    GuardedQApplication qt(qtArgc, qtArgv);
    DisplayOpened();
    QGuiApplication::setDesktopFileName(QStringLiteral(DIZI_DESKTOP_FILE_NAME));
    LoadProgramResources();
    TApplication application(qt);
    const TerminationSignals termination(CloseWindowsAsTheUserWould);
    try {
        Application->Initialize();
        Application->Title = "Dizidozivuzude";
        Application->CreateForm(Form_Tarvanel);
        const DisplayLossEndsCleanly displayLoss;
        Application->Run();
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
    return 0;
}

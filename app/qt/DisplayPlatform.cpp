// SPDX-License-Identifier: MIT
#include "qt/DisplayPlatform.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

bool IsSet(const char* name) { return !qEnvironmentVariableIsEmpty(name); }

void PrintNoDisplay() {
    std::fputs(
        "dizidozivuzude: Keine Anzeige gefunden (weder DISPLAY noch WAYLAND_DISPLAY nutzbar); "
        "dizidozivuzude-headless startet es auf einer virtuellen Anzeige für einen VNC-Betrachter. / "
        "No display found (neither DISPLAY nor WAYLAND_DISPLAY usable); "
        "dizidozivuzude-headless starts it on a virtual display for a VNC viewer.\n",
        stderr);
}

QtMessageHandler previousHandler = nullptr;
std::atomic<bool> loopRuns{false};

void EndWithZeroIfTheLoopRuns() {
    if (!loopRuns) return;
    // The window and the display are gone; nothing is left to tear down
    // that matters, and Qt's own clean-up would talk to a dead connection.
    std::fflush(nullptr);
    ::_exit(0);
}

void HandleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler != nullptr) previousHandler(type, context, message);
        return;
    }
    // The one fatal message while the application object is being built is
    // the platform plug-in's: no display could be opened. Qt would abort
    // after this handler returns, so the program ends here.
    PrintNoDisplay();
    std::fflush(stderr);
    std::_Exit(kNoDisplayExitCode);
}

}  // namespace

bool ChooseDisplayPlatform() {
    if (IsSet("QT_QPA_PLATFORM")) return true;
    if (IsSet("DISPLAY")) {
        // Also on a Wayland session: through XWayland the window keeps its
        // fixed frame and place, and no compositor can maximise it.
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
        return true;
    }
    if (IsSet("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("wayland"));
        return true;
    }
    PrintNoDisplay();
    return false;
}

void EndCleanlyIfNoDisplayOpens() { previousHandler = qInstallMessageHandler(HandleStartMessage); }

void DisplayOpened() { qInstallMessageHandler(previousHandler); }

DisplayLossEndsCleanly::DisplayLossEndsCleanly() {
    static const bool registered = std::atexit(EndWithZeroIfTheLoopRuns) == 0;
    loopRuns = registered;
}

DisplayLossEndsCleanly::~DisplayLossEndsCleanly() { loopRuns = false; }

// SPDX-License-Identifier: MIT
// Which window system the program talks to, decided before Qt starts, and a
// clear end where there is none.
//
// On a Wayland session with XWayland (DISPLAY set beside WAYLAND_DISPLAY)
// the program runs as an X11 client: Wayland lets no window place itself
// or refuse to be maximised, and X11 gives the fixed frame, the centring and
// an error box over the window. Natively on Wayland only where XWayland is
// missing. A platform that the user names in QT_QPA_PLATFORM always wins.
//
// Without any display Qt would abort with a core dump and advice to
// reinstall; instead the program says in one line what is missing and ends
// with kNoDisplayExitCode.
#pragma once

inline constexpr int kNoDisplayExitCode = 1;

// Sets QT_QPA_PLATFORM for Qt where the user has not. Returns false, after
// printing the line, where neither DISPLAY nor WAYLAND_DISPLAY is set and
// the user has named no platform.
bool ChooseDisplayPlatform();

// Brackets the construction of the QApplication: a platform plug-in that
// cannot open its display ends the program with the same line and
// kNoDisplayExitCode instead of an abort.
void EndCleanlyIfNoDisplayOpens();
void DisplayOpened();

// While one of these lives (around the event loop), losing the display ends
// the program with exit code 0. Qt's X11 platform calls exit(1) when the X
// server goes away, as it does at log-off; for this program that is the end
// of its session like a close, with nothing to save. The exit is allowed
// to go ahead, only its code becomes 0. The program itself never calls
// exit(), so an exit while the loop runs can only be that one.
class DisplayLossEndsCleanly {
public:
    DisplayLossEndsCleanly();
    ~DisplayLossEndsCleanly();
    DisplayLossEndsCleanly(const DisplayLossEndsCleanly&) = delete;
    DisplayLossEndsCleanly& operator=(const DisplayLossEndsCleanly&) = delete;
};

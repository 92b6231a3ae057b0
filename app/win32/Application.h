// SPDX-License-Identifier: MIT
// The application object: the program's title and task-bar entry, the
// message loop with its dialog keys and idle work, the error display, the
// guard around every handler and the decimal separator from the user's
// regional settings.
//
// It owns the classic hidden application window: a window of no size that
// carries the title and the task-bar entry and owns the main window, which
// therefore has no entry of its own. It also hears the system's settings
// broadcast.
#pragma once

#include "base/BasicApplication.h"
#include "win32/Form.h"
#include "win32/Types.h"

class Exception;

class TApplication : public BasicApplication<TApplication, TForm, TObject>, public TFormOwner {
public:
    TApplication();
    ~TApplication() override;

    // Common controls, the decimal separator and the application window.
    void Initialize();

    // Shows the main window as the process's show command says and
    // processes messages until it is closed.
    void Run();
    // Ends the message loop.
    void Terminate() override;

    HWND Handle() const override { return handle_; }

    // Cancels a mouse capture and shows the error.
    void ShowException(const Exception& error);
    void HandleException() noexcept override { BasicApplication::HandleException(); }

private:
    void ReadDecimalSeparator();
    bool IsDialogKey(const MSG& message);
    void UpdateHint();
    void RestoredFromTaskBar();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    bool showOnRestore_ = false;
};

// The program's one application object.
extern TApplication* Application;

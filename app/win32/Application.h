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

#include <functional>
#include <new>
#include <string>

#include "ErrorRouting.h"
#include "GuardedHandlers.h"
#include "Types.h"

class Exception;
class TForm;

class TApplication : public TObject, public GuardedHandlers<TApplication> {
public:
    TApplication();
    ~TApplication() override;

    // Common controls, the decimal separator and the application window.
    void Initialize();

    // UTF-8; names the task-bar entry and captions every error box.
    std::string Title;

    // Creates the window into `reference`, which holds it already while the
    // constructor runs and is emptied again if construction fails. The first
    // window created becomes MainForm. Runs the window's OnCreate at the end.
    template <class Form>
    void CreateForm(Form*& reference);

    // Shows the main window as the process's show command says and
    // processes messages until it is closed.
    void Run();
    // Ends the message loop.
    void Terminate();

    TForm* MainForm() const { return mainForm_; }
    HWND Handle() const { return handle_; }

    void ShowException(const Exception& error);
    // Call from inside a catch block: cancels a mouse capture and shows the
    // error.
    void HandleException() noexcept;

    // The hint of the control under the pointer (UTF-8), worked out when the
    // loop falls idle; OnHint runs each time it changes.
    std::string Hint;
    std::function<void(TObject* Sender)> OnHint;

private:
    void AdoptMainForm(TForm* form);
    void ReadDecimalSeparator();
    bool IsDialogKey(const MSG& message);
    void UpdateHint();
    void RestoredFromTaskBar();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    TForm* mainForm_ = nullptr;
    bool showOnRestore_ = false;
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

// SPDX-License-Identifier: MIT
// What the application object of every layer does alike: the program's
// title, the main window it creates and owns, the guard around every
// handler with the error display behind it, and the hint of the control
// under the pointer for the status bar. The layer's application
// (TApplication) derives from it, naming itself, its window class and the
// root class a handler's sender has (TObject), and shows an error its
// platform's way (ShowException). No platform type appears here, so that
// the Qt layer builds on it as the Win32 and the web layer do.
#pragma once

#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "shared/ErrorRouting.h"
#include "shared/GuardedHandlers.h"
#include "shared/HintText.h"

template <class Application, class Form, class Object>
class BasicApplication : public Object, public GuardedHandlers<Application> {
public:
    // UTF-8; names the task-bar entry and captions every error box.
    std::string Title;

    // Creates the window into `reference`, which holds it already while the
    // constructor runs and is emptied again if construction fails. The first
    // window created becomes MainForm. Runs the window's OnCreate at the end.
    template <class Window>
    void CreateForm(Window*& reference) {
        void* storage = ::operator new(sizeof(Window));
        reference = static_cast<Window*>(storage);
        try {
            new (storage) Window(Self().FormOwner());
        } catch (...) {
            reference = nullptr;
            ::operator delete(storage);
            throw;
        }
        if (mainForm_ == nullptr) mainForm_ = reference;
        reference->DoCreate();
    }

    Form* MainForm() const { return mainForm_; }

    // The owner a window is constructed with: the application itself. A
    // layer whose windows take another owner names it the same way.
    Object* FormOwner() { return this; }

    // Call from inside a catch block: shows the error.
    void HandleException() noexcept {
        try {
            RouteCurrentException([this](const Exception& error) { Self().ShowException(error); });
        } catch (...) {
            // Showing the error failed too (out of memory): nothing more to do.
        }
    }

    // The hint of the control under the pointer (UTF-8); OnHint runs each
    // time it changes.
    std::string Hint;
    std::function<void(Object* Sender)> OnHint;

protected:
    // The pointer is over `control` now (null: over none of ours): its hint
    // or its nearest parent's, the long part.
    template <class Control>
    void PointerOver(const Control* control) {
        std::string hint;
        for (; control != nullptr; control = control->Parent()) {
            if (!control->Hint().empty()) {
                hint = control->Hint();
                break;
            }
        }
        PointerHint(hint);
    }

    // The whole hint ("short|long") of what is under the pointer now.
    void PointerHint(std::string_view whole) {
        std::string hint(LongHintPart(whole));
        if (hint == Hint) return;
        Hint = std::move(hint);
        if (OnHint) this->Guarded([this] { OnHint(this); });
    }

    Form* mainForm_ = nullptr;

private:
    Application& Self() { return static_cast<Application&>(*this); }
};

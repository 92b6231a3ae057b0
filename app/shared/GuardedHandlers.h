// SPDX-License-Identifier: MIT
// The guard every handler of the window runs inside, on every platform: an
// exception a handler raises ends that handler and goes to the application's
// error display, and never unwinds through the platform's own frames (Qt's
// event loop, a window procedure, the browser's event dispatch).
//
//   class TApplication : public ..., public GuardedHandlers<TApplication> {
//   public:
//       void HandleException() noexcept;  // shows the exception in flight
//   };
//   Application->Guarded([&] { edit->OnChange(edit); });
#pragma once

#include <utility>

template <class Application>
class GuardedHandlers {
public:
    template <class Handler>
    void Guarded(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (...) {
            static_cast<Application*>(this)->HandleException();
        }
    }
};

// SPDX-License-Identifier: MIT
// The end of a session ends the program the orderly way. SIGTERM (log-off,
// shutdown, `kill`) and SIGHUP (the terminal or SSH connection it was
// started from is gone) would otherwise end it at once with 143 or 129; here
// they close the window as its close button does, and the program ends with
// exit code 0.
//
// A signal handler may call no Qt function, so it only writes one byte into
// a socket pair; the event loop reads it and runs `onSignal`.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Closes an open menu and the error box, if any, then the main window: what
// a user does to end the program.
void CloseWindowsAsTheUserWould();

// SPDX-License-Identifier: MIT
#include "qt/TerminationSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "qt/Application.h"
#include "qt/Form.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};
int signalSocket[2] = {-1, -1};  // [0] written by the handler, [1] read by the loop

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: with bytes already waiting, one more is not needed.
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0) {
        signalSocket[0] = signalSocket[1] = -1;
        return;  // the signals keep their default action
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSocket[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        char bytes[16];
        while (::read(signalSocket[1], bytes, sizeof bytes) > 0) {
        }
        if (onSignal_) onSignal_();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (signalSocket[0] < 0) return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals) ::sigaction(number, &action, nullptr);
    notifier_.reset();
    ::close(signalSocket[0]);
    ::close(signalSocket[1]);
    signalSocket[0] = signalSocket[1] = -1;
}

void CloseWindowsAsTheUserWould() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close()) break;
    }
    // The error box first: closing it ends its own event loop, as its OK
    // button does; the main window closing then ends the program.
    while (QWidget* box = QApplication::activeModalWidget()) {
        if (!box->close()) break;
    }
    if (Application != nullptr && Application->MainForm() != nullptr) Application->MainForm()->close();
}

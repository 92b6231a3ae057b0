// SPDX-License-Identifier: MIT
#include "qt/FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

// What QApplication changes of the process while it starts, done here first
// so that it changes nothing under fontconfig's feet.
void SettleProcessState() {
    // QCoreApplication sets the C library's locale from the environment.
    // Fontconfig reads the numbers in its configuration (<double>7.5</double>)
    // through the locale's decimal point, which must not change meanwhile.
    std::setlocale(LC_ALL, "");
    // The xcb platform plug-in takes DESKTOP_STARTUP_ID out of the
    // environment while fontconfig reads HOME, XDG_CONFIG_HOME and others.
    // glibc's unsetenv closes the gap by moving every later variable forward,
    // and a getenv running through the list then can miss one; moved to the
    // end of the list, its removal moves nothing.
    if (const char* startupId = std::getenv("DESKTOP_STARTUP_ID")) {
        const std::string value = startupId;
        unsetenv("DESKTOP_STARTUP_ID");
        setenv("DESKTOP_STARTUP_ID", value.c_str(), 1);
    }
}

}  // namespace

FontconfigWarmUp::FontconfigWarmUp() {
    SettleProcessState();
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration when it needs it.
    }
}

FontconfigWarmUp::~FontconfigWarmUp() { Wait(); }

void FontconfigWarmUp::Wait() {
    if (thread_.joinable()) thread_.join();
}

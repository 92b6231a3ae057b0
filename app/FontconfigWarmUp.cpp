#include "FontconfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontconfigWarmUp::FontconfigWarmUp() {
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

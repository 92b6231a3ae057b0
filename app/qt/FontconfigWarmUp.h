// SPDX-License-Identifier: MIT
// Loads fontconfig's configuration and font caches on a thread of its own
// while the main thread connects to the display.
//
// The window measures its first caption while it is being built; that is
// when Qt asks fontconfig for the installed fonts, and fontconfig first
// parses its configuration (some fifty XML files under /etc/fonts) and maps
// its caches: about a third of the work before the first frame. Started as
// the first thing in main(), it runs on the second core while QApplication
// loads its platform plug-in and connects to the X server, and is done
// before the window is built.
//
//   FontconfigWarmUp fontconfig;      // starts loading
//   GuardedQApplication qt(argc, argv);
//   ...
//   fontconfig.Wait();                // before the first text is measured
//
// Fontconfig is thread-safe, and a configuration requested by two threads at
// once is loaded by both and one copy dropped, so Wait() comes before the
// window is built only to spare the main thread that second load. What the
// starting QApplication changes of the process that fontconfig reads (the
// C library's locale, the environment) is settled before the thread starts.
#pragma once

#include <thread>

class FontconfigWarmUp {
public:
    FontconfigWarmUp();
    ~FontconfigWarmUp();
    FontconfigWarmUp(const FontconfigWarmUp&) = delete;
    FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

    // Returns once the configuration is loaded; at once on later calls, or
    // when no thread could be started (fontconfig then loads on first use).
    void Wait();

private:
    std::thread thread_;
};

// SPDX-License-Identifier: MIT
// Starts one GUI program on the X display and measures, from outside and the
// same way for every program:
//
//   mapped_ms   exec to the MapNotify of its first top-level window
//   painted_ms  exec to the first drawing into that window once mapped
//               (a DAMAGE event): the moment the user sees its content
//   cpu_ms      CPU time the program's threads had used by then: less
//               disturbed than the wall-clock times by other load
//   maxrss_kb   peak resident memory of the process over the whole session
//               (ru_maxrss from wait4, the figure GNU time prints as %M)
//
// After the first paint it runs an optional session command with the
// window's id in WINDOW_ID (e.g. xdotool typing into it), then closes the
// window as a window manager would, with WM_DELETE_WINDOW, and waits for the
// process to end.
//
//   window_probe [--session 'shell command'] [--min-size N] -- program [arguments...]
//   -> mapped_ms=81.204 painted_ms=95.310 cpu_ms=70.113 maxrss_kb=41236 exit=0
//
// Why DAMAGE and not Expose: the server sends Expose when the window becomes
// visible, which only asks the program to paint; DAMAGE reports the program's
// own drawing arriving in the window. Toolkits that create their windows
// without a background (Qt, GTK) draw nothing before that, so the first
// damage is their first frame. The watched window is the first top-level,
// non-override-redirect window that maps: the display must be otherwise idle
// and run no window manager, so top-level windows are the root's children.
// --min-size N passes over windows narrower or lower than N pixels: a Win32
// program under Wine maps its application window (the task-bar entry) at
// no size before its main window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "window_probe: %s\n", what);
    std::exit(2);
}

struct Options {
    std::string session;
    double timeoutMs = 30000;
    int minSize = 0;
    char** program = nullptr;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--session") == 0 && i + 1 < argc) {
            options.session = argv[++i];
        } else if (std::strcmp(argv[i], "--timeout-ms") == 0 && i + 1 < argc) {
            options.timeoutMs = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--min-size") == 0 && i + 1 < argc) {
            options.minSize = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        } else {
            break;
        }
    }
    if (i >= argc)
        Fail("usage: window_probe [--session 'command'] [--timeout-ms N] [--min-size N] -- program [args...]");
    options.program = argv + i;
    return options;
}

// Windows can vanish before the probe looks at them, and input-only windows
// take no damage watch: such errors concern windows that are not watched.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Time on the CPU, summed over the program's threads, from the scheduler's
// nanosecond counters (the first field of each thread's schedstat).
double CpuMs(pid_t pid) {
    double ns = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double taskNs = 0;
        if (schedstat >> taskNs) ns += taskNs;
    }
    return ns / 1e6;
}

pid_t Start(char** program) {
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
    if (pid == 0) {
        execvp(program[0], program);
        std::perror(program[0]);
        _exit(127);
    }
    return pid;
}

// Waits for the next X event until `deadline`; false on timeout.
bool NextEvent(Display* display, XEvent& event, double deadline) {
    while (XPending(display) == 0) {
        const double left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(display, &event);
    return true;
}

struct Startup {
    Window window = None;
    double mappedMs = -1;
    double paintedMs = -1;
    double cpuMs = -1;
};

// Tracks the program's top-level windows from their creation on, so that
// no drawing can slip in between the map and the start of the watch.
bool LargeEnough(Display* display, Window window, int minSize) {
    if (minSize <= 0) return true;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.width >= minSize &&
           attributes.height >= minSize;
}

Startup WatchStartup(Display* display, int damageEvent, pid_t pid, double started, double deadline, int minSize) {
    const Window root = DefaultRootWindow(display);
    std::map<Window, Damage> damages;
    Startup startup;
    XEvent event;
    while (startup.paintedMs < 0 && NextEvent(display, event, deadline)) {
        const double at = NowMs() - started;
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            damages[event.xcreatewindow.window] =
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            XFlush(display);
        } else if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
                   startup.window == None && damages.count(event.xmap.window) != 0 &&
                   LargeEnough(display, event.xmap.window, minSize)) {
            startup.window = event.xmap.window;
            startup.mappedMs = at;
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (startup.window != None && damage.drawable == startup.window) {
                startup.paintedMs = at;
                startup.cpuMs = CpuMs(pid);
            }
        }
    }
    for (const auto& [window, damage] : damages) XDamageDestroy(display, damage);
    XSync(display, False);
    return startup;
}

void RunSession(const std::string& command, Window window) {
    if (command.empty()) return;
    const std::string id = std::to_string(window);
    setenv("WINDOW_ID", id.c_str(), 1);
    const int status = std::system(command.c_str());
    if (status != 0) std::fprintf(stderr, "window_probe: session command ended with status %d\n", status);
}

void SendDeleteWindow(Display* display, Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

// Waits for the program to end, killing it after `graceMs`; its exit status
// (or 128 + signal) and its peak resident set.
std::pair<int, long> Reap(pid_t pid, double graceMs) {
    const double deadline = NowMs() + graceMs;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (NowMs() > deadline) {
            std::fprintf(stderr, "window_probe: program did not end after closing; killed\n");
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {code, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the X display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) Fail("the X server has no DAMAGE extension");
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    XSetErrorHandler(IgnoreError);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);  // not the program's
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double started = NowMs();
    const pid_t pid = Start(options.program);
    const Startup startup = WatchStartup(display, damageEvent, pid, started, started + options.timeoutMs, options.minSize);
    if (startup.paintedMs < 0) {
        kill(pid, SIGKILL);
        Reap(pid, 1000);
        Fail(startup.window == None ? "no window mapped before the timeout" : "window never painted before the timeout");
    }

    RunSession(options.session, startup.window);
    SendDeleteWindow(display, startup.window);
    const auto [code, maxrssKb] = Reap(pid, 10000);
    std::printf("mapped_ms=%.3f painted_ms=%.3f cpu_ms=%.3f maxrss_kb=%ld exit=%d\n", startup.mappedMs,
                startup.paintedMs, startup.cpuMs, maxrssKb, code);
    XCloseDisplay(display);
    return 0;
}

// SPDX-License-Identifier: MIT
// How long the system's edit control takes with a long text in it, as the
// program's input fields use it: a paste of a text of each given length
// (WM_PASTE, as the context menu sends it) and then one keystroke at its
// end (WM_CHAR), each with the repaint that follows (UpdateWindow). The
// figures choose the fields' length limit; a benchmark, not a test.
//
//   long_text_probe.exe [lengths...]    wall-clock ms, median of 5 runs
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win32/Clipboard.h"

namespace {

constexpr int kRuns = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Now() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <class Step>
double Milliseconds(HWND edit, Step step) {
    const double start = Now();
    step();
    UpdateWindow(edit);
    return Now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(_wtoi(argv[i]));
    if (lengths.empty()) lengths = {4096, 5000, 8192, 16384, 32767};

    HWND window = CreateWindowExW(0, L"STATIC", L"long_text_probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300,
                                  120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The size and font of the program's fields at 96 dpi.
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 50,
                                21, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SetFocus(edit);
    UpdateWindow(window);

    std::printf("Wine's or Windows' EDIT control, wall-clock ms, median of %d\n", kRuns);
    std::printf("%10s %10s %12s\n", "length", "paste", "keystroke");
    for (const int length : lengths) {
        SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
        CopyToClipboard(window, std::wstring(static_cast<std::size_t>(length - 1), L'0') + L"5");
        std::vector<double> pastes;
        std::vector<double> keystrokes;
        for (int run = 0; run < kRuns; ++run) {
            SetWindowTextW(edit, L"1");
            SendMessageW(edit, EM_SETSEL, 0, -1);
            UpdateWindow(edit);
            pastes.push_back(Milliseconds(edit, [edit] { SendMessageW(edit, WM_PASTE, 0, 0); }));
            SendMessageW(edit, EM_SETSEL, length, length);
            keystrokes.push_back(Milliseconds(edit, [edit] { SendMessageW(edit, WM_CHAR, L'\b', 1); }));
            keystrokes.push_back(Milliseconds(edit, [edit] { SendMessageW(edit, WM_CHAR, L'5', 1); }));
        }
        if (GetWindowTextLengthW(edit) != length) std::printf("(the field holds %d characters)\n", GetWindowTextLengthW(edit));
        std::printf("%10d %10.1f %12.1f\n", length, Median(pastes), Median(keystrokes));
        std::fflush(stdout);
    }
    DestroyWindow(window);
    DeleteObject(font);
    return 0;
}

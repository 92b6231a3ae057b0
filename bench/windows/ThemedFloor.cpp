// SPDX-License-Identifier: MIT
// The least a window like the program's can cost at start-up under Wine:
// what the program must have and the system does for it, and nothing of our
// own. It carries the program's manifest (common controls 6, so the visual
// styles load), names its task-bar entry with a hidden owner window as the
// program does, and holds the system controls the window shows at start:
// four edit fields, a status bar with two panels, the focus in the first
// field. The client size is the program's, as is BareWindow.cpp's.
// scripts/bench-windows.sh starts it exactly as it starts the program.
// A caption on the command line replaces the default one.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

namespace {

// Either window's end ends the program: closing the owner (from the task
// bar) destroys the window it owns as well.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Edit(HWND parent, int left) {
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, left,
                           86, 50, 21, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"ThemedFloor";
    RegisterClassW(&windowClass);

    // No size and no frame to see, but the caption of the task-bar entry.
    HWND owner = CreateWindowW(L"ThemedFloor", L"Themed floor", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                               GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                               nullptr, instance, nullptr);
    if (owner == nullptr) return 1;

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    RECT frame{0, 0, 415, 198};
    AdjustWindowRect(&frame, style, FALSE);
    HWND window = CreateWindowW(L"ThemedFloor", __argc > 1 ? __wargv[1] : L"Themed floor window", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                instance, nullptr);
    if (window == nullptr) return 1;
    HWND first = Edit(window, 12);
    Edit(window, 98);
    Edit(window, 174);
    Edit(window, 250);
    HWND bar = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr,
                               WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER, 0, 179, 415,
                               19, window, nullptr, instance, nullptr);
    int rightEdges[2] = {370, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(rightEdges));
    SendMessageW(bar, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(L" V 1.5"));

    SetWindowPos(owner, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(window, show);
    SetFocus(first);
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

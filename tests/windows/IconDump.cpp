// SPDX-License-Identifier: MIT
// Linked with the program's Windows resources the same way as the program,
// and run under Wine by icon_sizes_wine.py: loads the icon MAINICON at each
// size it is given, as the system loads it for a window or the task bar at
// that size, draws it over magenta and writes what came out.
//
//   icon_dump.exe FOLDER SIZE...     writes FOLDER\SIZE.rgb for each SIZE:
//                                    SIZE x SIZE pixels, rows from the top,
//                                    3 bytes (red, green, blue) each
//
// The exit code is the number of sizes that could not be loaded or written.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBackground = RGB(255, 0, 255);

bool Dump(const std::string& folder, int size) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (icon == nullptr) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = bitmap != nullptr;
    if (ok) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, size, size};
        HBRUSH background = CreateSolidBrush(kBackground);
        FillRect(dc, &all, background);
        DeleteObject(background);
        ok = DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) != FALSE;
        GdiFlush();
        std::vector<unsigned char> rgb;
        const auto* pixel = static_cast<const unsigned char*>(bits);  // blue, green, red, unused
        for (int i = 0; i < size * size; ++i, pixel += 4) rgb.insert(rgb.end(), {pixel[2], pixel[1], pixel[0]});
        const std::string path = folder + "\\" + std::to_string(size) + ".rgb";
        if (FILE* out = std::fopen(path.c_str(), "wb")) {
            ok = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size() && ok;
            ok = std::fclose(out) == 0 && ok;
        } else {
            ok = false;
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    DestroyIcon(icon);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_dump.exe FOLDER SIZE...\n");
        return 100;
    }
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || !Dump(argv[1], size)) {
            std::printf("FAIL MAINICON at %s pixels\n", argv[i]);
            ++failures;
        }
    }
    return failures;
}

// SPDX-License-Identifier: MIT
// Run under Wine by program_long_figures_wine.py: draws a text as a result
// label of the program should draw it, so the test can compare the screen
// with it, and tells the text heights the window scales its layout by.
//
//   text_render.exe heights FAMILY POINTS DPI
//       prints the text height (ascent plus descent) of the font at 96 dpi
//       and at DPI, in pixels: "13 26"
//   text_render.exe columns FAMILY HEIGHT WIDTH INK FACE TEXT
//       draws TEXT (UTF-8) centred in a box WIDTH pixels wide, in the font
//       FAMILY of the character height HEIGHT pixels, in the colour INK on
//       the colour FACE (both RRGGBB in hexadecimal), and prints one
//       character per column of the box: '#' where some pixel differs from
//       FACE by 16 or more in a channel, '.' where none does
//
// The exit code is 0, or 2 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring Widen(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

HFONT MakeFont(const std::wstring& family, int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}

int TextHeight(const std::wstring& family, int height) {
    HDC screen = GetDC(nullptr);
    HFONT font = MakeFont(family, height);
    HGDIOBJ old = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

int Heights(const std::wstring& family, int points, int dpi) {
    std::printf("%d %d\n", TextHeight(family, -MulDiv(points, 96, 72)), TextHeight(family, -MulDiv(points, dpi, 72)));
    return 0;
}

COLORREF ColourOf(const char* hex) {
    const unsigned long rgb = std::strtoul(hex, nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool Differs(DWORD pixel, COLORREF face) {
    // A 32-bit DIB holds blue, green, red from the lowest byte up.
    const int channels[][2] = {{static_cast<int>((pixel >> 16) & 0xFF), GetRValue(face)},
                               {static_cast<int>((pixel >> 8) & 0xFF), GetGValue(face)},
                               {static_cast<int>(pixel & 0xFF), GetBValue(face)}};
    for (const auto& channel : channels) {
        if (std::abs(channel[0] - channel[1]) >= 16) return true;
    }
    return false;
}

int Columns(const std::wstring& family, int height, int width, COLORREF ink, COLORREF face,
            const std::wstring& text) {
    const int rows = 3 * (height < 0 ? -height : height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -rows;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = MakeFont(family, height);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all{0, 0, width, rows};
    HBRUSH faceBrush = CreateSolidBrush(face);
    FillRect(dc, &all, faceBrush);
    DeleteObject(faceBrush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink);
    RECT box{0, rows / 3, width, rows};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CENTER | DT_NOPREFIX | DT_EXPANDTABS);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::string columns(static_cast<std::size_t>(width), '.');
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Differs(pixels[y * width + x], face)) columns[static_cast<std::size_t>(x)] = '#';
        }
    }
    std::printf("%s\n", columns.c_str());
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "heights" && argc == 5) return Heights(Widen(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "columns" && argc == 8) {
        return Columns(Widen(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), ColourOf(argv[5]), ColourOf(argv[6]),
                       Widen(argv[7]));
    }
    std::fprintf(stderr,
                 "usage: text_render.exe heights FAMILY POINTS DPI\n"
                 "       text_render.exe columns FAMILY HEIGHT WIDTH INK FACE TEXT\n");
    return 2;
}

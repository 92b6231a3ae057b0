// SPDX-License-Identifier: MIT
// The Wine session's clipboard for the end-to-end tests, run under the same
// Wine server as the program:
//
//   clipboard_text.exe                 prints the clipboard's text as UTF-8
//   clipboard_text.exe --set TEXT      puts TEXT (UTF-8) on the clipboard
//
// Exits with 1 where the clipboard cannot be opened or holds no text.
#include <windows.h>

#include <algorithm>
#include <string>

namespace {

void Write(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

// The clipboard may be open in another process for a moment.
bool Open() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace

int main() {
    // The arguments as Wine hands them over in UTF-16, whatever the console's
    // code page.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments != nullptr && count == 3 && std::wstring(arguments[1]) == L"--set") {
        const std::wstring text = arguments[2];
        if (!Open()) return 1;
        EmptyClipboard();
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        if (memory == nullptr) return 1;
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
        return set ? 0 : 1;
    }
    if (!Open()) return 1;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) {
        CloseClipboard();
        return 1;
    }
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    Write(text != nullptr ? std::wstring(text) : std::wstring());
    GlobalUnlock(data);
    CloseClipboard();
    return 0;
}

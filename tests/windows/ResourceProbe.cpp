// SPDX-License-Identifier: MIT
// Linked with the program's Windows resources the same way as the program
// (dizi_windows_resources), and run on Windows or under Wine, it checks what
// the loader and the shell will find in the .exe: the icon group MAINICON
// with its images from 16 x 16 to 256 x 256 (icon_sizes_wine.py checks their
// pixels), the manifest with the program's
// identity that asks for Common Controls 6.0.0.0, and the version resource.
// Prints one line per check; the exit code is the number of failed checks.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

std::string ResourceText(const wchar_t* name, const wchar_t* type) {
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, name, type);
    if (found == nullptr) return {};
    const void* data = LockResource(LoadResource(self, found));
    return {static_cast<const char*>(data), SizeofResource(self, found)};
}

#pragma pack(push, 2)
struct IconGroupEntry {  // GRPICONDIRENTRY
    BYTE width, height, colours, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
struct IconGroup {  // GRPICONDIR
    WORD reserved, type, count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

bool IconGroupHas(const std::string& group, int size) {
    if (group.size() < 6) return false;
    const auto* dir = reinterpret_cast<const IconGroup*>(group.data());
    for (int i = 0; i < dir->count; ++i)
        // 256 is stored as 0, the byte's wrap-around.
        if (dir->entries[i].width == size % 256 && dir->entries[i].height == size % 256) return true;
    return false;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::wstring VersionString(const BYTE* info, const wchar_t* key) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + key;
    if (!VerQueryValueW(info, path.c_str(), reinterpret_cast<void**>(&value), &length)) return {};
    return value;
}

}  // namespace

int main() {
    const std::string icons = ResourceText(L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const std::string what = "MAINICON has a " + std::to_string(size) + " x " + std::to_string(size) + " image";
        Check(IconGroupHas(icons, size), what.c_str());
    }
    Check(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON") != nullptr, "MAINICON loads as an icon");

    const std::string manifest = ResourceText(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    Check(Contains(manifest, "version=\"1.0.0.0\""), "manifest gives the program an identity, version 1.0.0.0");
    Check(Contains(manifest, "name=\"Microsoft.Windows.Common-Controls\"") &&
              Contains(manifest, "version=\"6.0.0.0\""),
          "manifest asks for Common Controls 6.0.0.0");

    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string buffer(size, '\0');
    auto* info = reinterpret_cast<BYTE*>(buffer.data());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool has_version = size > 0 && GetFileVersionInfoW(path, 0, size, info) &&
                             VerQueryValueW(info, L"\\", reinterpret_cast<void**>(&fixed), &length);
    Check(has_version && fixed->dwFileVersionMS == MAKELONG(5, 1) && fixed->dwProductVersionMS == MAKELONG(5, 1),
          "version resource says 1.5");
    Check(has_version && VersionString(info, L"ProductName") == L"Dizidozivuzude",
          "version resource names the product Dizidozivuzude");
    return failures;
}

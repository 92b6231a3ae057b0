// SPDX-License-Identifier: MIT
// The window code and the calculation hold texts as UTF-8; the Win32 API's
// wide functions take UTF-16. Every text crosses here, so a pasted "Größe"
// comes back in an error message as "Größe".
#pragma once

#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

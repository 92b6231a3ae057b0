// SPDX-License-Identifier: MIT
// The virtual-key codes the window's handlers compare with, by their Windows
// names and values, for the layers that do not run on Windows; the Win32
// layer has the same names from <windows.h>. `Word` is the layer's.
#pragma once

#ifndef _WIN32
inline constexpr Word VK_BACK = 8;
inline constexpr Word VK_TAB = 9;
inline constexpr Word VK_RETURN = 13;
#endif

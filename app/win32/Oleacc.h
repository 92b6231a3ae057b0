// SPDX-License-Identifier: MIT
// The few entries of oleacc.dll that the program's accessible objects need,
// loaded at the first request of a screen reader, so that a start without
// one pays nothing for COM or oleacc.dll.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string_view>

struct Oleacc {
    HRESULT(WINAPI* createStandardObject)(HWND, LONG, REFIID, void**) = nullptr;
    LRESULT(WINAPI* resultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* objectFromWindow)(HWND, DWORD, REFIID, void**) = nullptr;
};

// Loaded once, on the window's thread, and kept for the process's life;
// every entry is null where loading failed.
const Oleacc& LoadOleacc();

// The standard object of `window` for `objectId`, or null.
IAccessible* StandardObject(HWND window, LONG objectId);

// Hands `accessible` out as the answer to WM_GETOBJECT; nothing where that
// failed. The caller keeps its own reference.
std::optional<LRESULT> HandOut(IAccessible* accessible, WPARAM wParam);

BSTR NewString(std::wstring_view text);

inline bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// SPDX-License-Identifier: MIT
// What screen readers see of an input field: the system's own object for
// its edit control (role, value, state, position, navigation), with the
// name the system cannot know, since no labelling window stands before the
// field, taken from the field's hint:
//
//   name         the short part of the hint ("Anzahl des Aktienbestandes")
//   description  the long part, where it differs
#pragma once

#include <windows.h>

#include <optional>

// The answer to WM_GETOBJECT for a field, or nothing where the request is
// not for the field's client object (the system then answers as for any
// window). COM and oleacc.dll are loaded at the first request, so a start
// without a screen reader pays nothing for them.
std::optional<LRESULT> AnswerAsEditField(HWND field, WPARAM wParam, LPARAM lParam);


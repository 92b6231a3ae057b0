// SPDX-License-Identifier: MIT
// What screen readers see of an input field. The field is a window class of
// our own, so the system knows it only as "a client area"; this object tells
// them what it is, as the system's own edit field would:
//
//   role         editable text
//   name         the short part of the field's hint ("Anzahl des Aktienbestandes")
//   description  the long part, where it differs
//   value        the text as it stands; setting it replaces the text as a
//                paste would (the window recalculates, Undo takes it back)
//
// Everything else (position, focus and state, the parent, navigation) comes
// from the system's standard object for the window.
#pragma once

#include <windows.h>

#include <optional>

// The answer to WM_GETOBJECT for a field, or nothing where the request is
// not for the field's client object (the system then answers as for any
// window). COM and oleacc.dll are loaded at the first request, so a start
// without a screen reader pays nothing for them.
std::optional<LRESULT> AnswerAsEditField(HWND field, WPARAM wParam, LPARAM lParam);

// Tells screen readers that the field's text has changed.
void NotifyValueChanged(HWND field);

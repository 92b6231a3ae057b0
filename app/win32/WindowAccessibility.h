// SPDX-License-Identifier: MIT
// What screen readers find in the window through MSAA, beyond the input
// fields (EditAccessibility.h):
//
//   the window's client  the system's own object, whose children are the
//                        header, the labels, the fields and the status bar
//                        in reading order (top to bottom, left to right);
//                        the bevels and the header's picture, drawing only,
//                        are left out
//   a label              static text, named by the short part of its hint
//                        where it has one (a result; its description the
//                        long part where there is one) and with its caption,
//                        without the blanks that pad it, as its value;
//                        otherwise named by its caption
//   the header           static text named by its caption
//   the status bar       a status bar of two static texts, named by the
//                        panels' texts
//   the long error box   a dialog whose message is static text
//
// The labels have no window of their own: they are parts of the window's
// object, numbered 1, 2, ... among its children. A new caption is told as a
// change of that part's value, a new panel text as a change of its name, as
// the system's own controls tell theirs.
#pragma once

#include <windows.h>

#include <optional>

class TForm;
class TLabel;
class TPanel;
class TStatusBar;

// The answers to WM_GETOBJECT, or nothing where the request is not for the
// control's client object (the system then answers as for any window).
std::optional<LRESULT> AnswerAsForm(TForm& form, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> AnswerAsHeader(TPanel& panel, WPARAM wParam, LPARAM lParam);
// The error box of a long message: a dialog, and its view of the message,
// static text named by its window text, the whole message.
std::optional<LRESULT> AnswerAsDialog(HWND box, WPARAM wParam, LPARAM lParam);
std::optional<LRESULT> AnswerAsMessage(HWND view, WPARAM wParam, LPARAM lParam);

// The status bar answers for itself from here on.
void MakeStatusBarAccessible(TStatusBar& bar);

void NotifyCaptionChanged(const TLabel& label);
void NotifyPanelTextChanged(const TStatusBar& bar, int index);

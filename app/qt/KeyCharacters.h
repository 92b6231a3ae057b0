// SPDX-License-Identifier: MIT
// The characters that a key press types into a field, by the rules of a
// classic Windows keyboard rather than by what the window system puts into
// the key event's text:
//
//   plain or with Shift          the key's text ("1", "!", ",", "\b")
//   AltGr (Ctrl+Alt on Windows)  the key's text, the layout's third level
//   Ctrl                         only control characters: Ctrl+H is "\b",
//                                Ctrl+V is "\x16", Ctrl+Backspace is DEL;
//                                Ctrl+digit or Ctrl+"." types nothing
//   Alt, Super (Meta)            nothing: they select menus or the desktop
//
// X11 and Wayland hand over "1" for Ctrl+1 or Alt+1, which would type the
// digit into a field that should ignore the combination.
#pragma once

#include <QString>
#include <Qt>

QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// SPDX-License-Identifier: MIT
// The neutral names the window's handlers are written with, as the Qt layer
// provides them. The form description connects the handlers by signature
// strings, so signals and slots must spell these types the same way.
#pragma once

#include <QObject>
#include <QtGlobal>

using TObject = QObject;
using TComponent = QWidget;
using Word = quint16;                       // a virtual-key code
using TShiftState = Qt::KeyboardModifiers;  // the modifier keys held

// The virtual-key codes the handlers compare with.
inline constexpr Word VK_BACK = 8;
inline constexpr Word VK_TAB = 9;
inline constexpr Word VK_RETURN = 13;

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

#include "shared/VirtualKeys.h"

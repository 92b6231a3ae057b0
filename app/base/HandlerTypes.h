// SPDX-License-Identifier: MIT
// The neutral names the window's handlers are written with, for the layers
// that are not Qt (Win32, web), and empty stand-ins for the markers that
// Qt's moc reads in the shared window header.
#pragma once

#include <cstdint>

#define Q_OBJECT
#define Q_SLOTS

// The root of everything a handler can be sent: controls and the application.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};
using TComponent = TObject;

using Word = std::uint16_t;  // a virtual-key code, Windows' WORD

// The modifier keys held while a key went down.
enum TShiftState : unsigned { ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };

#include "shared/VirtualKeys.h"

// SPDX-License-Identifier: MIT
// The neutral names the window's handlers are written with, on the system's
// own header, which also gives the virtual-key codes (VK_RETURN, ...).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <type_traits>

#include "base/HandlerTypes.h"

static_assert(std::is_same_v<Word, WORD>, "a handler's key is the system's virtual-key code");

// SPDX-License-Identifier: MIT
// The design records of the Win32 layer: texts as wide strings, as the
// system's wide-character functions take them.
#pragma once

#include "base/BasicDesign.h"

using TFontDesign = BasicFontDesign<wchar_t>;
using TDesign = BasicDesign<wchar_t>;

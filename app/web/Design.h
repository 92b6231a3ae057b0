// SPDX-License-Identifier: MIT
// The design records of the web layer: texts in UTF-8, as the page takes
// them.
#pragma once

#include "base/BasicDesign.h"

using TFontDesign = BasicFontDesign<char>;
using TDesign = BasicDesign<char>;

// SPDX-License-Identifier: MIT
// The recalculation written out a second time with strtold and snprintf in
// place of StrToFloat, FloatToStr and Format: the same sixteen steps in the
// same order, the same emptying, the same read-backs from the captions, the
// same checked arithmetic and the same calls through TarvanelFields. Only
// the conversions differ, so timing it beside Recalculate shows what our
// conversions gain in the one place the program uses them.
//
// Its inputs and captions use the full stop ("12.34"), and its two-decimal
// captions are snprintf's "%-8.2Lf" ("-14.29  ").
#pragma once

#include "calc/Recalculation.h"

void ReferenceRecalculate(TarvanelFields& fields);

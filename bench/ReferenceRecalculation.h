// SPDX-License-Identifier: MIT
// The recalculation's own steps with strtold and snprintf in place of
// StrToFloat, FloatToStr and Format: the same emptying, read-backs, checked
// arithmetic and calls through TarvanelFields, so timing it beside
// Recalculate shows what our conversions gain in the one place the program
// uses them.
//
// Its inputs and captions use the full stop ("12.34"), and its two-decimal
// captions are snprintf's "%-8.2Lf" ("-14.29  ").
#pragma once

#include "calc/Recalculation.h"

void ReferenceRecalculate(TarvanelFields& fields);

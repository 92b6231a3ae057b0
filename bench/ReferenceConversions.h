// SPDX-License-Identifier: MIT
// The three conversions done the usual way, with glibc's strtold and
// snprintf, as the yardstick for ours. They work with the full stop of the
// "C" locale and return what ours return (a Number or a std::string), so a
// benchmark pair does the same work apart from the conversion itself.
// Number goes to glibc as the x87 long double it has the bits of.
//   "1234.50" -> 1234.5     1.0L / 3 -> "0.333333333333333"
//   -20 -> "-20.00  "
#pragma once

#include <string>

#include "calc/NumberText.h"

// strtold on the whole text; throws std::invalid_argument where it stops
// before the end or takes nothing, as StrToFloat rejects such a text.
Number ReferenceStrToFloat(const std::string& text);

// snprintf "%.15Lg".
std::string ReferenceFloatToStr(Number value);

// snprintf "%-8.2Lf", the pattern "%-*.*f" with width 8 and precision 2.
std::string ReferenceFormat(Number value);

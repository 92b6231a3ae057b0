// SPDX-License-Identifier: MIT
// Texts of numbers: the three conversions every figure of the program passes
// through, and the decimal separator they share.
//
// Results are read back from their own display texts by later steps of the
// recalculation, so these conversions must agree digit for digit with the
// rules below; "close enough" is a wrong answer here.
#pragma once

#include <string>
#include <string_view>

#include "calc/Number.h"

// The decimal separator: one process-wide 8-bit character, read by every
// conversion at the moment it runs. Starts as ",".
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char separator) noexcept;

// Turns a locale's decimal symbol into the separator: its one character, or
// "." when the symbol is missing (empty) or longer than one character.
//   ","   -> ','        "."  -> '.'
//   ""    -> '.'        "٫" (two UTF-8 bytes) -> '.'
char DecimalSeparatorFromLocaleSymbol(std::string_view symbol) noexcept;

// Text to Number. Grammar, with the separator current at the call
// (examples with the comma):
//
//   spaces* [+|-] digits* [sep digits*] [(E|e) [+|-] digits*] spaces*
//
//   "1234,5" -> 1234.5     "  12,  " -> 12      "007,50" -> 7.5
//   ","      -> 0          "1,5E3"   -> 1500    "2e-2"   -> 0.02
//   "1E"     -> 1          "1E500"   -> about 10^500
//
// - The mantissa must hold at least one digit or the separator.
// - Exponent digits are taken only while the exponent is below 500; a digit
//   after the one that reaches 500 stays in the text and rejects it
//   ("1E5000" is rejected, "1E4933" is too large).
// - Digits accumulate as v * 10 + d in Number arithmetic, then v is scaled
//   by 10^(exponent - fraction digits) in at most three rounded steps.
// - Values below the smallest normal Number become subnormal or 0.
//
// Throws EConvertError "'<text>' ist kein gültiger Gleitkommawert", quoting
// the whole text untouched, when the grammar fails or the value is beyond the
// largest finite Number:  "", "-", "E5", "1.5", "1,2,3", "1, 2", "1E4933".
// Runs in time linear in the length of the text.
Number StrToFloat(std::string_view text);

// Number to text with at most 15 significant digits, the general form:
//   1250 -> "1250"      1234.5 -> "1234,5"      1/3 -> "0,333333333333333"
//   0.0001 -> "0,0001"  0.00001 -> "1E-5"       -0.00001234 -> "-1,234E-5"
//   999999999999999.5 -> "1E15"                 1234567890123456 -> "1,23456789012346E15"
//   0, -0 and subnormal Numbers -> "0"
// Fixed notation for 0.0001 <= |x| < 10^15 after rounding, otherwise
// scientific: "E", no "+", no leading zeros in the exponent. The digits are
// rounded twice: to 18 digits in Number arithmetic, then half away from zero
// on that 18-digit string. Never fails for a finite Number.
std::string FloatToStr(Number value);

// Fixed notation with `decimals` decimals, left-justified: spaces are appended
// until the text is `width` characters long; a longer text is not cut. The
// only pattern is "%-*.*f"; any other pattern throws std::invalid_argument,
// being a programming error rather than bad input. Examples with 8 and 2:
//   25 -> "25,00   "    0.125 -> "0,13    "    1.005 -> "1,01    "
//   -0.004 -> "0,00    " (no sign on a value that rounds to zero)
//   123456.789 -> "123456,79"     10^18 -> "1E18    "
//   1234567890123456789 -> "1,23456789012345679E18"
std::string Format(std::string_view pattern, int width, int decimals, Number value);

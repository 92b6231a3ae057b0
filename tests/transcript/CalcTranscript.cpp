// SPDX-License-Identifier: MIT
// Prints a transcript of the number texts and of whole recalculations for a
// fixed series of pseudo-random inputs. Every build of the calculation
// library (Linux on x86-64 and arm64, Windows, WebAssembly) must print the
// same bytes, and the same bytes the x87 unit gave before Number was
// computed in software: any difference in the 80-bit arithmetic, the
// compiler or the C++ run-time library shows up as a diff.
//
// The inputs come from std::mt19937_64, whose output the C++ standard fixes
// bit for bit; no std::*_distribution is used, since those may differ
// between standard libraries.
//
//   calc_transcript [COUNT]     COUNT cases of each kind, default 20000
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "calc/Errors.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

namespace {

std::mt19937_64 random_bits(20261215);

// The bits of a Number: sign and exponent (4 hex digits), then the
// significand (16), as the x87 unit's ten bytes read from the top.
std::string Bits(Number value) {
    char hex[21];
    std::snprintf(hex, sizeof hex, "%04x%016llx",
                  static_cast<unsigned>((value.Negative() ? 0x8000 : 0) | value.BiasedExponent()),
                  static_cast<unsigned long long>(value.Significand()));
    return hex;
}

// A finite, normal Number with a random significand, a random sign and an
// exponent within 2^±span, or anywhere in range when span is 0.
Number RandomNumber(int span) {
    const std::uint64_t significand = random_bits() | (std::uint64_t{1} << 63);
    const std::uint64_t draw = random_bits();
    const int range = span == 0 ? 32766 : 2 * span + 1;
    const int exponent = span == 0 ? 1 + static_cast<int>(draw % static_cast<std::uint64_t>(range))
                                   : 16383 - span + static_cast<int>(draw % static_cast<std::uint64_t>(range));
    return Number::FromParts(((draw >> 32) & 1) != 0, static_cast<std::uint16_t>(exponent), significand);
}

// A decimal text as a user might type it: digits, maybe the separator and
// more digits, now and then a sign, an exponent or a stray character.
std::string RandomText() {
    static const char kAlphabet[] = "0123456789012345678901234567890123456789,,,,-+eE .x";
    std::string text;
    const std::uint64_t draw = random_bits();
    const int length = 1 + static_cast<int>(draw % 24);
    for (int i = 0; i < length; ++i) text += kAlphabet[random_bits() % (sizeof kAlphabet - 1)];
    return text;
}

std::string Read(const std::string& text) {
    try {
        return Bits(StrToFloat(text));
    } catch (const Exception& error) {
        return "error " + error.Message();
    }
}

// Amounts with up to four decimals and shares counts, as typed with a comma.
std::string RandomInput() {
    const std::uint64_t draw = random_bits();
    switch (draw % 8) {
        case 0: return "";
        case 1: return "0";
        default: {
            std::string digits = std::to_string((draw >> 8) % 10000000);
            if (draw & 0x10) digits += "," + std::to_string((draw >> 40) % 10000);
            return digits;
        }
    }
}

void PrintRecalculation() {
    FieldRecord fields;
    fields.Edit_BestandStueck = RandomInput();
    fields.Edit_BestandKaufkurs = RandomInput();
    fields.Edit_aktKurs = RandomInput();
    fields.Edit_Zukauf = RandomInput();
    std::string outcome;
    try {
        Recalculate(fields);
    } catch (const Exception& error) {
        outcome = " error " + error.Message();
    }
    std::printf("recalculate [%s|%s|%s|%s] ->", fields.Edit_BestandStueck.c_str(),
                fields.Edit_BestandKaufkurs.c_str(), fields.Edit_aktKurs.c_str(),
                fields.Edit_Zukauf.c_str());
    for (int i = 0; i < kResultFieldCount; ++i)
        std::printf(" [%s]", fields.Caption(static_cast<ResultField>(i)).c_str());
    const auto colour = [](GainLossColour c) { return c == GainLossColour::Green ? 'g' : 'r'; };
    std::printf(" %c%c%c%s\n", colour(fields.Label_aktWertUnterschiedColour),
                colour(fields.Label_aktWertKursColour),
                colour(fields.Label_BestNcachZukaufProzentColour), outcome.c_str());
}

}  // namespace

int main(int argc, char* argv[]) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    SetDecimalSeparator(',');
    for (long i = 0; i < count; ++i) {
        // Mostly everyday magnitudes, where the texts switch between fixed
        // and scientific notation; now and then the whole exponent range.
        const Number value = RandomNumber(i % 8 == 0 ? 0 : 80);
        const std::string text = FloatToStr(value);
        std::printf("number %s -> [%s] [%s] back %s\n", Bits(value).c_str(), text.c_str(),
                    Format("%-*.*f", 8, 2, value).c_str(), Read(text).c_str());
        const std::string typed = RandomText();
        std::printf("read [%s] -> %s\n", typed.c_str(), Read(typed).c_str());
        PrintRecalculation();
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// Prints a transcript of the number texts and of whole recalculations for a
// fixed series of pseudo-random inputs. A Linux build and a Windows build of
// the calculation library must print the same bytes: any difference in the
// 80-bit arithmetic, the x87 precision or rounding that the start-up code
// leaves, or the C++ run-time library between the two shows up as a diff.
//
// The inputs come from std::mt19937_64, whose output the C++ standard fixes
// bit for bit; no std::*_distribution is used, since those may differ
// between standard libraries.
//
//   calc_transcript [COUNT]     COUNT cases of each kind, default 20000
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "calc/Errors.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

namespace {

std::mt19937_64 random_bits(20261215);

// The ten bytes of an x87 extended value: significand, then sign and exponent.
std::string Bits(Number value) {
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    char hex[21];
    for (int i = 0; i < 10; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[9 - i]);
    return hex;
}

// A finite, normal Number with a random significand, a random sign and an
// exponent within 2^±span, or anywhere in range when span is 0.
Number RandomNumber(int span) {
    const std::uint64_t significand = random_bits() | (std::uint64_t{1} << 63);
    const std::uint64_t draw = random_bits();
    const int range = span == 0 ? 32766 : 2 * span + 1;
    const int exponent = span == 0 ? 1 + static_cast<int>(draw % range)
                                   : 16383 - span + static_cast<int>(draw % range);
    const std::uint16_t sign_and_exponent =
        static_cast<std::uint16_t>(exponent | ((draw >> 32) & 1 ? 0x8000 : 0));
    unsigned char bytes[sizeof(Number)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &sign_and_exponent, 2);
    Number value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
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

// SPDX-License-Identifier: MIT
// The library against the exact model, on random texts and random Numbers
// from a fixed seed. Each disagreement is reported with its input; the model
// states the rules literally, so a disagreement means the library is wrong
// unless the model's own tests fail too.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExactNumberModel.h"
#include "PowerOfTenScaling.h"
#include "RandomNumbers.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"
#include "SeparatorGuard.h"

namespace {

// Shows control and non-ASCII bytes as \xHH and long texts shortened.
std::string Printable(const std::string& text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.size() > 120 && i == 50) {
            out += "...(" + std::to_string(text.size() - 100) + " more)...";
            i = text.size() - 50;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// Collects disagreements and reports the first few, so that one run shows
// the pattern instead of stopping at the first case.
class Disagreements {
public:
    void Add(std::string what) {
        if (count_++ < 15) listed_ += "  " + what + "\n";
    }
    ~Disagreements() {
        EXPECT_EQ(count_, 0) << "disagreements with the exact model, the first ones:\n" << listed_;
    }

private:
    int count_ = 0;
    std::string listed_;
};

TEST(PowerOfTenTables, HoldTheNumbersNearestToEachPower) {
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(model::SameNumber(detail::kPowersOfTenUnits[i], model::NearestPowerOfTen(i))) << "10^" << i;
    }
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(model::SameNumber(detail::kPowersOfTenThirtyTwos[i], model::NearestPowerOfTen(32 * i)))
            << "10^" << 32 * i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(model::SameNumber(detail::kPowersOfTenFiveTwelves[i], model::NearestPowerOfTen(512 * i)))
            << "10^" << 512 * i;
    }
}

// Texts that mostly follow the grammar, with the pieces that decide the
// result drawn from their hard cases: digit runs past 19 digits and up to the
// overflow of the accumulator, exponents around the 500 cut-off and the ends
// of the range, and now and then a character that does not belong.
class TextGenerator {
public:
    TextGenerator(std::mt19937_64& rng, char separator) : rng_(rng), separator_(separator) {}

    std::string Next() {
        std::string text(Pick({0, 0, 0, 0, 1, 2}), ' ');
        text += PickChar("  +-");
        const std::size_t integerDigits = RunLength();
        text += Digits(integerDigits);
        if (Chance(60)) {
            text += separator_;
            text += Digits(RunLength());
        }
        if (Chance(45)) text += Exponent(integerDigits);
        text.append(Pick({0, 0, 0, 1, 3}), ' ');
        if (Chance(12)) Spoil(text);
        return text;
    }

private:
    std::size_t Pick(std::initializer_list<std::size_t> choices) {
        return choices.begin()[rng_() % choices.size()];
    }
    char PickChar(std::string_view choices) { return choices[rng_() % choices.size()]; }
    bool Chance(unsigned percent) { return rng_() % 100 < percent; }
    std::size_t Between(std::size_t lowest, std::size_t highest) {
        return lowest + rng_() % (highest - lowest + 1);
    }

    std::size_t RunLength() {
        const unsigned r = rng_() % 1000;
        if (r < 150) return 0;
        if (r < 500) return Between(1, 6);
        if (r < 800) return Between(7, 19);
        if (r < 980) return Between(20, 45);
        if (r < 995) return Between(100, 700);
        return Between(4925, 4940);  // the accumulator reaches the largest Number
    }

    std::string Digits(std::size_t count) {
        std::string digits;
        const unsigned kind = rng_() % 10;
        for (std::size_t i = 0; i < count; ++i) {
            if (kind == 0) {
                digits += '9';
            } else if (kind == 1 && i < count / 2) {
                digits += '0';  // leading zeros
            } else if (kind == 2 && i > 0) {
                digits += '0';  // a power of ten
            } else {
                digits += static_cast<char>('0' + rng_() % 10);
            }
        }
        return digits;
    }

    std::string Exponent(std::size_t integerDigits) {
        std::string text(1, PickChar("Ee"));
        const char sign = PickChar("  +-");
        if (sign != ' ') text += sign;
        const unsigned kind = rng_() % 6;
        if (kind == 0) return text + std::string(Between(0, 4), '0') + std::to_string(Between(0, 600));
        if (kind == 1) return text + std::to_string(Between(0, 5100));
        if (kind == 2) {
            // The cut-off at 500: "499", "500", "4999", "5000", "50001", ...
            const char* const forms[] = {"499", "500", "4999", "5000", "50001", "0500", "49999", "000499"};
            return text + forms[rng_() % std::size(forms)];
        }
        if (kind == 3) return text;  // no digits: exponent 0
        // Around the largest and the smallest Numbers: with d digits before
        // the separator the value is about 10^(d - 1 + n).
        const bool negative = sign == '-';
        const long target = negative ? -static_cast<long>(Between(4930, 4953)) : static_cast<long>(Between(4930, 4933));
        const long n = target - static_cast<long>(integerDigits) + 1;
        return text + std::to_string(negative ? -n : n);
    }

    void Spoil(std::string& text) {
        static const std::string junk = std::string("\t.,;+-eE xX_0\x7F\xFF\xC3\xA4", 17) + std::string(1, '\0');
        const std::size_t at = text.empty() ? 0 : rng_() % (text.size() + 1);
        const char c = junk[rng_() % junk.size()];
        if (Chance(50) && at < text.size()) {
            text[at] = c;
        } else {
            text.insert(at, 1, c);
        }
    }

    std::mt19937_64& rng_;
    char separator_;
};

void CompareReading(const std::string& text, char separator, Disagreements& disagreements) {
    const std::optional<Number> expected = model::StrToFloat(text, separator);
    try {
        const Number got = StrToFloat(text);
        if (!expected) {
            disagreements.Add("StrToFloat(" + Printable(text) + ") accepted as " + model::Describe(got) +
                              ", the rules reject it");
        } else if (!model::SameNumber(got, *expected)) {
            disagreements.Add("StrToFloat(" + Printable(text) + ") = " + model::Describe(got) + ", the rules give " +
                              model::Describe(*expected));
        }
    } catch (const EConvertError&) {
        if (expected) {
            disagreements.Add("StrToFloat(" + Printable(text) + ") rejected, the rules give " +
                              model::Describe(*expected));
        }
    }
}

TEST(DifferentialStrToFloat, AgreesWithTheRulesOnRandomTexts) {
    std::mt19937_64 rng(0x5EEDF00D);
    Disagreements disagreements;
    for (const char separator : {',', '.'}) {
        SeparatorGuard guard(separator);
        TextGenerator generator(rng, separator);
        for (int i = 0; i < 2500; ++i) CompareReading(generator.Next(), separator, disagreements);
    }
}

// Texts of Numbers written with enough digits to land exactly on, or next
// to, the half-way point between two Numbers: the accumulator and the scaling
// round there, and a wrong tie rule or step order shows.
TEST(DifferentialStrToFloat, AgreesWithTheRulesNearHalfwayPoints) {
    std::mt19937_64 rng(77);
    SeparatorGuard comma(',');
    Disagreements disagreements;
    for (int i = 0; i < 1500; ++i) {
        const Number x = testing_numbers::MixedNumber(rng);
        const Number next = testing_numbers::MovedByUnits(x, 1);
        const mpq_class halfway = (model::ExactValue(x) + model::ExactValue(next)) / 2;
        // halfway = num / 2^k is a finite decimal; write it with 19 to 40
        // significant digits in scientific form.
        const int digits = 19 + static_cast<int>(rng() % 22);
        mp_exp_t exponent = 0;
        mpf_class f(halfway, 20000);
        const std::string mantissa = f.get_str(exponent, 10, static_cast<std::size_t>(digits));
        if (mantissa.empty() || mantissa == "-") continue;
        const bool negative = mantissa[0] == '-';
        const std::string body = negative ? mantissa.substr(1) : mantissa;
        // Appended piece by piece: a literal put before a string makes GCC 12
        // at -O3 see a false overlap (-Wrestrict).
        std::string text = negative ? "-" : "";
        text += body.front();
        text += ',';
        text += body.substr(1);
        text += 'E';
        text += std::to_string(static_cast<long>(exponent) - 1);
        CompareReading(text, ',', disagreements);
    }
}

// The places where one digit more or less changes the rule that applies:
// the end of exact accumulation at 2^64, the exponent cut-off at 500, the
// largest Number and the half unit above it, the subnormals, and the scaling
// that gives 0 from 10^-5120 on.
TEST(DifferentialStrToFloat, AgreesWithTheRulesAtBoundaries) {
    SeparatorGuard comma(',');
    Disagreements disagreements;
    std::vector<std::string> texts = {
        "18446744073709551615", "18446744073709551616", "18446744073709551619", "18446744073709551625",
        "1844674407370955161,6", "184467440737095516159", "1844674407370955161,59", "99999999999999999999",
        "18446744073709551617E-19", "36893488147419103233", "12345678901234567890123456789",
        "1E499", "1E500", "1E0500", "1E4999", "1E5000", "1E-4999", "1E-5000", "1E+4932", "1E4932", "1E4933",
        "1,1897314953572317650E4932", "1,1897314953572317651E4932", "1,1897314953572317652E4932",
        "11897314953572317650,2E4913", "3,36210314311209350626E-4932", "3,6451995318824746025E-4951",
        "1,8225997659412373012E-4951", "1,8225997659412373013E-4951", "1E-4951", "1E-4952",
        // 10^200 scaled by 10^-5119 is about 10^-4919; by 10^-5120 it is 0.
        "1" + std::string(80, '0') + "," + std::string(120, '0') + "E-4999",
        "1" + std::string(80, '0') + "," + std::string(121, '0') + "E-4999",
    };
    // The half unit above the largest Number, written exactly, and its
    // neighbours in the last of its digits.
    const mpq_class max = model::ExactValue(Number::FromParts(false, 32766, ~std::uint64_t{0}));
    mpz_class halfUnit;
    mpz_ui_pow_ui(halfUnit.get_mpz_t(), 2, 16383 - 64);
    const std::string overflowPoint = mpz_class(max.get_num() + halfUnit).get_str();
    const std::string lastBelow = mpz_class(max.get_num() + halfUnit - 1).get_str();
    texts.push_back(overflowPoint);
    texts.push_back(lastBelow);
    texts.push_back(overflowPoint.substr(0, 25) + "E" + std::to_string(overflowPoint.size() - 25));
    texts.push_back(lastBelow.substr(0, 25) + "E" + std::to_string(lastBelow.size() - 25));
    for (const std::string& text : texts) {
        CompareReading(text, ',', disagreements);
        CompareReading("-" + text, ',', disagreements);
    }
}

void CompareWriting(Number x, Disagreements& disagreements) {
    const std::string general = FloatToStr(x);
    const std::string expectedGeneral = model::FloatToStr(x, DecimalSeparator());
    if (general != expectedGeneral) {
        disagreements.Add("FloatToStr(" + model::Describe(x) + ") = \"" + general + "\", the rules give \"" +
                          expectedGeneral + "\"");
    }
    const std::string fixed = Format("%-*.*f", 8, 2, x);
    const std::string expectedFixed = model::FormatFixed(x, 8, 2, DecimalSeparator());
    if (fixed != expectedFixed) {
        disagreements.Add("Format(" + model::Describe(x) + ") = \"" + fixed + "\", the rules give \"" +
                          expectedFixed + "\"");
    }
}

TEST(DifferentialWriting, AgreesWithTheRulesAcrossTheWholeRange) {
    std::mt19937_64 rng(0xD1210);
    SeparatorGuard comma(',');
    Disagreements disagreements;
    for (int i = 0; i < 4000; ++i) CompareWriting(testing_numbers::MixedNumber(rng), disagreements);
}

// Every power of ten and every half-way point of the fixed range, where
// FloatToStr and Format switch notation or carry into a new digit.
TEST(DifferentialWriting, AgreesWithTheRulesAroundPowersOfTen) {
    SeparatorGuard comma(',');
    Disagreements disagreements;
    for (int k = -30; k <= 30; ++k) {
        for (const Number centre : {model::NearestPowerOfTen(k), model::Divide(model::NearestPowerOfTen(k), 2),
                                         model::Multiply(model::NearestPowerOfTen(k), 5)}) {
            for (int steps = -3; steps <= 3; ++steps) {
                const Number x = testing_numbers::MovedByUnits(centre, steps);
                CompareWriting(x, disagreements);
                CompareWriting(-x, disagreements);
            }
        }
    }
}

// Where the two decimals of Format and the 15 digits of FloatToStr are cut:
// amounts like 2.675 and 0.125, values that round to zero, and the switch to
// scientific notation at 10^15 and 10^18.
TEST(DifferentialWriting, AgreesWithTheRulesAtTheDecimalsThatShow) {
    std::mt19937_64 rng(4711);
    SeparatorGuard comma(',');
    Disagreements disagreements;
    for (int i = 0; i < 3000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 20);
        // One draw per statement: the order of two in one expression is the
        // compiler's choice and differs between CPUs.
        const int lowest = -3 - static_cast<int>(rng() % 4);
        const int exponent = lowest + static_cast<int>(rng() % 22);
        CompareWriting(testing_numbers::NearDecimalHalfway(rng, digits, exponent - digits + 1, exponent - digits + 1),
                       disagreements);
    }
}

}  // namespace

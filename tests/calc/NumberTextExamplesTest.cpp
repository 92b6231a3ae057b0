// SPDX-License-Identifier: MIT
// The worked examples and edge cases of the three conversions, with the comma
// as separator unless a case says otherwise.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "calc/Errors.h"
#include "calc/NumberText.h"
#include "Nearest.h"
#include "NumberPrinting.h"
#include "SeparatorGuard.h"

namespace {

// The Number nearest to 10^500, as a C++ compiler reads 1e500L on x86-64.
constexpr Number kNearestTenToFiveHundred = Number::FromParts(false, 0x467b, 0xf9b2ff649b8695d7);

// GoogleTest builds a new fixture object for each TEST_F, so the guard is constructed before the
// test body runs and lives until it has ended. The plain TESTs further down do without the
// fixture; where the separator matters there, they set their own.
class WithComma : public ::testing::Test {
    SeparatorGuard comma_{','};
};

struct Read {
    std::string text;
    Number expected;
};

TEST_F(WithComma, ReadsAcceptedTexts) {
    // The rows mark how little a text needs: a lone separator counts as a mantissa, so "," and
    // ",E5" read as 0 while "E5" is rejected below, and an exponent mark without digits leaves the
    // value as it is, so "1E+" reads as 1.
    const Read cases[] = {
        {"1234,5", Nearest("1234.5")},  {"  12,  ", 12},  {"007,50", Nearest("7.5")}, {",", 0},         {"1,5E3", 1500},
        {"2e-2", Nearest("0.02")},      {"1E", 1},        {"1E+", 1},       {"5,", 5},        {",5", Nearest("0.5")},
        {"-,", 0},            {",E5", 0},       {"+7", 7},        {"1e-0", 1},      {"2,5", Nearest("2.5")},
        {"1E500", kNearestTenToFiveHundred},    {"0,1", Nearest("0.1")},    {"3", 3},         {"  -1,5e1  ", -15},
        {"1E-4999", 0},  // below the subnormals: 0, no rejection
    };
    for (const Read& c : cases) {
        EXPECT_EQ(StrToFloat(c.text), c.expected) << '"' << c.text << '"';
    }
    // EXPECT_EQ cannot tell -0 from 0, as the two compare equal, so the sign is looked at
    // directly.
    EXPECT_TRUE(StrToFloat("-0").Negative());
    // 10^-4940 lies below the smallest normal Number, 2^-16382, but above the smallest subnormal,
    // 2^-16445. Zero has biased exponent 0 as well, hence the second condition.
    const Number tiny = StrToFloat("1E-4940");
    EXPECT_TRUE(tiny.BiasedExponent() == 0 && tiny != 0);
}

TEST_F(WithComma, RejectsWithTheWholeTextQuoted) {
    // "1E4933" exceeds the largest Number, about 1,19E4932. "1E-5000" fails for its written
    // exponent and not its size, since "1E-4999" is accepted as 0. The explicit length keeps the
    // NUL in the text.
    const std::string rejected[] = {"",   "   ",   "-",      "+",     "- 5",    "E5",    "1.5",
                                    "1,2,3", "1, 2", "1E4933", "1E5000", "1E-5000", "abc",  "1 E5",  "1E5,",
                                    "\xC3\xA4", "1\t", std::string("1\0", 2), "--1", "1e--2", "0x10"};
    for (const std::string& text : rejected) {
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted \"" << text << '"';
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST_F(WithComma, RejectsAValueThatOverflowsOnlyInTheAccumulator) {
    // 5000 digits overflow v although the scaling would bring it below 1.
    EXPECT_THROW(StrToFloat("0," + std::string(6000, '9')), EConvertError);
    // Leading zeros keep the accumulator at 0, so it ends at 1 and the scaling by 10^-6001 gives
    // 0.
    EXPECT_EQ(StrToFloat("0," + std::string(6000, '0') + "1"), 0);
}

struct Written {
    Number value;
    std::string expected;
};

TEST_F(WithComma, FloatToStrExamples) {
    // Fifteen digits decide the form as well: 999999999999999.5 rounds up to 10^15 and so switches
    // to the exponent form. The row ending in 4999 shows two roundings: 18 digits give ...345500,
    // then 15 give ...346, where a single rounding would give ...345.
    const Written cases[] = {
        {1250, "1250"},
        {Nearest("1234.5"), "1234,5"},
        {3 * Nearest("0.1"), "0,3"},
        {Number(1) / 3, "0,333333333333333"},
        {Number(2) / 3, "0,666666666666667"},
        {Number(100) / 3, "33,3333333333333"},
        {-Nearest("2.5"), "-2,5"},
        {Nearest("0.0001"), "0,0001"},
        {Nearest("0.00001"), "1E-5"},
        {-Nearest("0.00001234"), "-1,234E-5"},
        {Nearest("999999999999999.0"), "999999999999999"},
        {Nearest("999999999999999.5"), "1E15"},
        {Nearest("1234567890123456.0"), "1,23456789012346E15"},
        {Nearest("1e20"), "1E20"},
        {0, "0"},
        {-Number(), "0"},
        {Number::FromParts(false, 0, 0x663278e62), "0"},  // subnormal, about 1e-4940
        {Nearest("0.1234567890123454999"), "0,123456789012346"},
        {Nearest("0.12345678901234549"), "0,123456789012345"},
        {100, "100"},
        {-200, "-200"},
        {Nearest("1e-4") * Nearest("9.99999999999999999"), "0,001"},
        {Number::FromParts(false, 0x7ffe, ~std::uint64_t{0}), "1,18973149535723E4932"},  // the largest
    };
    for (const Written& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.expected) << ::testing::PrintToString(c.value);
    }
}

TEST_F(WithComma, FormatExamples) {
    // Width 8 pads on the right and never cuts a longer text. Digits beyond the 18th are filled
    // with zeros, as in "12345678901234567,90". Ties go away from zero, and the minus sign is
    // dropped once every digit has rounded to 0: -0.004 gives "0,00", -0.005 gives "-0,01".
    const Written cases[] = {
        {25, "25,00   "},
        {Nearest("12.5"), "12,50   "},
        {-Nearest("5.267"), "-5,27   "},
        {Nearest("0.125"), "0,13    "},
        {Nearest("1.005"), "1,01    "},
        {Nearest("2.675"), "2,68    "},
        {Nearest("99.995"), "100,00  "},
        {-Nearest("0.004"), "0,00    "},
        {-Nearest("0.005"), "-0,01   "},
        {Nearest("123456.789"), "123456,79"},
        {Nearest("12345678901234567.891"), "12345678901234567,90"},
        {Nearest("1e18"), "1E18    "},
        {Nearest("1234567890123456789.0"), "1,23456789012345679E18"},
        {0, "0,00    "},
        {-Number(), "0,00    "},
        {-20, "-20,00  "},
        {Nearest("0.05"), "0,05    "},
        {Nearest("0.0049"), "0,00    "},
    };
    for (const Written& c : cases) {
        EXPECT_EQ(Format("%-*.*f", 8, 2, c.value), c.expected) << ::testing::PrintToString(c.value);
    }
}

TEST(FormatPattern, RejectsAnyOtherPatternAsAProgrammingError) {
    EXPECT_THROW(Format("%.2f", 8, 2, 1), std::invalid_argument);
    EXPECT_THROW(Format("%-*.*f", 8, -1, 1), std::invalid_argument);
    // Other widths and decimals follow the same rule; the separator always stands.
    EXPECT_EQ(Format("%-*.*f", 0, 0, Nearest("2.5")), "3,");
    // The tie rounds up to 0,001, whose five characters exceed the width of 4 and stay whole.
    EXPECT_EQ(Format("%-*.*f", 4, 3, Nearest("0.0005")), "0,001");
}

TEST(OtherSeparator, EveryConversionUsesTheSeparatorCurrentAtItsCall) {
    SeparatorGuard point('.');
    EXPECT_EQ(StrToFloat("1.5"), Nearest("1.5"));
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to read its message;
    // the line above establishes that it throws.
    try {
        StrToFloat("1,5");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(FloatToStr(Nearest("1234.5")), "1234.5");
    EXPECT_EQ(FloatToStr(-Nearest("0.00001234")), "-1.234E-5");
    EXPECT_EQ(Format("%-*.*f", 8, 2, Nearest("12.5")), "12.50   ");
    // Changing the separator in mid-test shows that it is looked up anew by each call: "2/5" now
    // reads as 2.5, not as a quotient.
    SetDecimalSeparator('/');
    EXPECT_EQ(StrToFloat("2/5"), Nearest("2.5"));
    EXPECT_EQ(FloatToStr(Nearest("2.5")), "2/5");
}

// The result is a single char, so only a symbol of one byte can be taken over; an empty or longer
// one gives '.'.
TEST(SeparatorRule, ComesFromTheLocaleSymbolOrFallsBackToTheFullStop) {
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol(","), ',');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol("."), '.');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol(""), '.');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol("\xD9\xAB"), '.');  // Arabic decimal separator, two bytes
}

}  // namespace

// SPDX-License-Identifier: MIT
// The worked examples and edge cases of the three conversions, with the comma
// as separator unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "calc/Errors.h"
#include "calc/NumberText.h"
#include "SeparatorGuard.h"

namespace {

class WithComma : public ::testing::Test {
    SeparatorGuard comma_{','};
};

struct Read {
    std::string text;
    Number expected;
};

TEST_F(WithComma, ReadsAcceptedTexts) {
    const Read cases[] = {
        {"1234,5", 1234.5L},  {"  12,  ", 12},  {"007,50", 7.5L}, {",", 0},         {"1,5E3", 1500},
        {"2e-2", 0.02L},      {"1E", 1},        {"1E+", 1},       {"5,", 5},        {",5", 0.5L},
        {"-,", 0},            {",E5", 0},       {"+7", 7},        {"1e-0", 1},      {"2,5", 2.5L},
        {"1E500", 1e500L},    {"0,1", 0.1L},    {"3", 3},         {"  -1,5e1  ", -15},
        {"1E-4999", 0},  // below the subnormals: 0, no rejection
    };
    for (const Read& c : cases) {
        EXPECT_EQ(StrToFloat(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::signbit(StrToFloat("-0")));
    const Number tiny = StrToFloat("1E-4940");
    EXPECT_EQ(std::fpclassify(tiny), FP_SUBNORMAL);
}

TEST_F(WithComma, RejectsWithTheWholeTextQuoted) {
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
    EXPECT_EQ(StrToFloat("0," + std::string(6000, '0') + "1"), 0);
}

struct Written {
    Number value;
    std::string expected;
};

TEST_F(WithComma, FloatToStrExamples) {
    const Written cases[] = {
        {1250, "1250"},
        {1234.5L, "1234,5"},
        {3 * 0.1L, "0,3"},
        {1.0L / 3, "0,333333333333333"},
        {2.0L / 3, "0,666666666666667"},
        {100.0L / 3, "33,3333333333333"},
        {-2.5L, "-2,5"},
        {0.0001L, "0,0001"},
        {0.00001L, "1E-5"},
        {-0.00001234L, "-1,234E-5"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.5L, "1E15"},
        {1234567890123456.0L, "1,23456789012346E15"},
        {1e20L, "1E20"},
        {0, "0"},
        {-0.0L, "0"},
        {1e-4940L, "0"},  // subnormal
        {0.1234567890123454999L, "0,123456789012346"},
        {0.12345678901234549L, "0,123456789012345"},
        {100, "100"},
        {-200, "-200"},
        {1e-4L * 9.99999999999999999L, "0,001"},
        {1.18973149535723176502e+4932L, "1,18973149535723E4932"},
    };
    for (const Written& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.expected) << static_cast<double>(c.value);
    }
}

TEST_F(WithComma, FormatExamples) {
    const Written cases[] = {
        {25, "25,00   "},
        {12.5L, "12,50   "},
        {-5.267L, "-5,27   "},
        {0.125L, "0,13    "},
        {1.005L, "1,01    "},
        {2.675L, "2,68    "},
        {99.995L, "100,00  "},
        {-0.004L, "0,00    "},
        {-0.005L, "-0,01   "},
        {123456.789L, "123456,79"},
        {12345678901234567.891L, "12345678901234567,90"},
        {1e18L, "1E18    "},
        {1234567890123456789.0L, "1,23456789012345679E18"},
        {0, "0,00    "},
        {-0.0L, "0,00    "},
        {-20, "-20,00  "},
        {0.05L, "0,05    "},
        {0.0049L, "0,00    "},
    };
    for (const Written& c : cases) {
        EXPECT_EQ(Format("%-*.*f", 8, 2, c.value), c.expected) << static_cast<double>(c.value);
    }
}

TEST(FormatPattern, RejectsAnyOtherPatternAsAProgrammingError) {
    EXPECT_THROW(Format("%.2f", 8, 2, 1), std::invalid_argument);
    EXPECT_THROW(Format("%-*.*f", 8, -1, 1), std::invalid_argument);
    // Other widths and decimals follow the same rule; the separator always stands.
    EXPECT_EQ(Format("%-*.*f", 0, 0, 2.5L), "3,");
    EXPECT_EQ(Format("%-*.*f", 4, 3, 0.0005L), "0,001");
}

TEST(OtherSeparator, EveryConversionUsesTheSeparatorCurrentAtItsCall) {
    SeparatorGuard point('.');
    EXPECT_EQ(StrToFloat("1.5"), 1.5L);
    EXPECT_THROW(StrToFloat("1,5"), EConvertError);
    try {
        StrToFloat("1,5");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1,5' ist kein gültiger Gleitkommawert");
    }
    EXPECT_EQ(FloatToStr(1234.5L), "1234.5");
    EXPECT_EQ(FloatToStr(-0.00001234L), "-1.234E-5");
    EXPECT_EQ(Format("%-*.*f", 8, 2, 12.5L), "12.50   ");
    SetDecimalSeparator('/');
    EXPECT_EQ(StrToFloat("2/5"), 2.5L);
    EXPECT_EQ(FloatToStr(2.5L), "2/5");
}

TEST(SeparatorRule, ComesFromTheLocaleSymbolOrFallsBackToTheFullStop) {
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol(","), ',');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol("."), '.');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol(""), '.');
    EXPECT_EQ(DecimalSeparatorFromLocaleSymbol("\xD9\xAB"), '.');  // Arabic decimal separator, two bytes
}

}  // namespace

// SPDX-License-Identifier: MIT
// What a result label draws for a caption wider than itself, measured with
// two made-up fonts: "narrow" has digits 6 pixels wide, as Liberation Sans at
// 8 points and 96 dpi, "wide" 7, as DejaVu Sans. Scales go in steps of 0.05
// down to the floor of 0.8.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "shared/CaptionFit.h"
#include "shared/HintText.h"

namespace {

// Pixel widths at scale 1, one per kind of character; underscores, for instance, count as other.
struct Font {
    const char* name;
    double digit, separator, space, minus, exponent, other;
};
constexpr Font kNarrow{"narrow", 6, 3, 3, 4, 7, 6};
constexpr Font kWide{"wide", 7, 3, 3, 5, 8, 7};

// The font is captured by value, so the returned function does not depend on the reference passed
// in.
CaptionWidth WidthIn(const Font& font) {
    return [font](std::string_view text, double scale) {
        double width = 0;
        for (const char c : text) {
            width += c >= '0' && c <= '9' ? font.digit
                     : c == ',' || c == '.' ? font.separator
                     : c == ' '             ? font.space
                     : c == '-'             ? font.minus
                     : c == 'E'             ? font.exponent
                                            : font.other;
        }
        // Width grows in strict proportion to the scale, with no rounding to whole pixels, so the
        // expected scales can be worked out by hand.
        return width * scale;
    };
}

struct FitCase {
    const char* caption;
    double labelWidth;
    const Font* font;
    char separator;
    const char* drawn;
    double scale;
    // True only when digits were dropped; losing pad spaces or being drawn smaller leaves it
    // false.
    bool shortened;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; without it a failing case is printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << '"' << c.caption << "\" in " << c.labelWidth << " px, " << c.font->name;
}

class FitCaptionTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitCaptionTest, DrawsWhatTheRuleGives) {
    const FitCase& c = GetParam();
    const DrawnCaption drawn = FitCaption(c.caption, c.labelWidth, c.separator, WidthIn(*c.font));
    EXPECT_EQ(drawn.text, c.drawn);
    // Multiples of 0.05 have no exact double, hence the tolerance.
    EXPECT_NEAR(drawn.scale, c.scale, 1e-9);
    EXPECT_EQ(drawn.shortened, c.shortened);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, FitCaptionTest,
    testing::Values(
        // Fits: drawn whole, pad spaces and all.
        FitCase{"1000", 53, &kNarrow, ',', "1000", 1.0, false},
        FitCase{"-20,00  ", 53, &kNarrow, ',', "-20,00  ", 1.0, false},
        FitCase{"", 53, &kWide, ',', "", 1.0, false},
        // The pad spaces go first, one at a time, before anything shrinks.
        FitCase{"1567,89 ", 41, &kNarrow, ',', "1567,89", 1.0, false},
        FitCase{"157,89  ", 41, &kWide, ',', "157,89 ", 1.0, false},
        // Drawn smaller, every digit kept.
        FitCase{"1075,548672", 53, &kNarrow, ',', "1075,548672", 0.8, false},
        FitCase{"16051586,25", 53, &kNarrow, ',', "16051586,25", 0.8, false},
        FitCase{"1380,468672", 60, &kNarrow, ',', "1380,468672", 0.95, false},
        // At the floor, rounded to the decimals that fit.
        FitCase{"1075,548672", 53, &kWide, ',', "1075,54867", 0.8, true},
        FitCase{"1380,468672", 53, &kWide, ',', "1380,46867", 0.8, true},
        FitCase{"16051586,25", 53, &kWide, ',', "16051586,3", 0.8, true},
        FitCase{"1075.548672", 53, &kWide, '.', "1075.54867", 0.8, true},
        FitCase{"999,96", 25, &kNarrow, ',', "1000", 0.8, true},
        FitCase{"1,23456789012346E15", 53, &kNarrow, ',', "1,234568E15", 0.8, true},
        FitCase{"-0,004", 21, &kNarrow, ',', "-0,00", 0.8, true},
        FitCase{"-1234,5678    ", 41, &kWide, ',', "-1234,57", 0.8, true},
        // The sign and the whole part stay, below the floor where they must.
        FitCase{"16051586,25", 41, &kWide, ',', "16051586", 0.7, true},
        FitCase{"-16051586", 41, &kWide, ',', "-16051586", 0.65, false},
        // Not a figure: never rounded, only drawn smaller.
        FitCase{"________", 41, &kNarrow, ',', "________", 0.85, false},
        FitCase{"1,5", 10, &kNarrow, '.', "1,5", 0.65, false}));

struct RoundCase {
    const char* figure;
    int decimals;
    char separator;
    const char* rounded;
};

class RoundedFigureTest : public testing::TestWithParam<RoundCase> {};

// Rounding works on the text and goes straight from the full figure to the wanted decimals, so
// "2,49999" gives "2". A carry can reach the exponent, as from "9,99996E15" to "1,000E16". Missing
// decimals are not padded, and a text that is no figure with the given separator comes back
// unchanged.
TEST_P(RoundedFigureTest, HalfAwayFromZeroOnTheDigits) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundedFigure(c.figure, c.decimals, c.separator), c.rounded) << c.figure << " to " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(Figures, RoundedFigureTest,
                         testing::Values(RoundCase{"1075,548672", 3, ',', "1075,549"},
                                         RoundCase{"999,96", 1, ',', "1000,0"},
                                         RoundCase{"999,96", 0, ',', "1000"},
                                         RoundCase{"2,5", 0, ',', "3"},
                                         RoundCase{"-2,5", 0, ',', "-3"},
                                         RoundCase{"2,49999", 0, ',', "2"},
                                         RoundCase{"-9,96", 0, ',', "-10"},
                                         RoundCase{"0,05", 1, '.', "0,05"},  // not a figure with '.'
                                         RoundCase{"0.05", 1, '.', "0.1"},
                                         RoundCase{"-0,004", 2, ',', "-0,00"},
                                         RoundCase{"12,5", 3, ',', "12,5"},
                                         RoundCase{"1,23456789012346E15", 4, ',', "1,2346E15"},
                                         RoundCase{"9,99996E15", 3, ',', "1,000E16"},
                                         RoundCase{"9,5E-5", 0, ',', "1E-4"},
                                         RoundCase{"-1,05E-7", 1, ',', "-1,1E-7"},
                                         RoundCase{"12,3E", 0, ',', "12,3E"},
                                         RoundCase{"________", 0, ',', "________"}));

// Whatever the label's width, what is drawn fits (down to the smallest
// scale), and reads as the caption's figure to the decimals it shows.
TEST(FitCaption, EveryWidthDrawsTheFigureWithinTheLabel) {
    for (const Font* font : {&kNarrow, &kWide}) {
        for (const std::string caption : {"1075,548672", "-16051586,25", "1,23456789012346E15", "999,996  "}) {
            const CaptionWidth width = WidthIn(*font);
            for (int labelWidth = 1; labelWidth <= 120; ++labelWidth) {
                const DrawnCaption drawn = FitCaption(caption, labelWidth, ',', width);
                SCOPED_TRACE(caption + " in " + std::to_string(labelWidth) + " px, " + font->name);
                // 0.06 separates the lowest step, 0.05, from the next, 0.1. At the lowest the text
                // may still be too wide: four narrow digits take 1.2 pixels in a label of 1.
                if (drawn.scale > 0.06) {
                    EXPECT_LE(width(drawn.text, drawn.scale), labelWidth);
                }
                EXPECT_GT(drawn.scale, 0.0);
                // std::stod expects a point in the default C locale and ignores trailing pad
                // spaces.
                const auto value = [](std::string text) {
                    for (char& c : text) c = c == ',' ? '.' : c;
                    return std::stod(text);
                };
                const std::size_t separator = drawn.text.find(',');
                const std::size_t exponent = drawn.text.find('E');
                // Pad spaces still drawn count as decimals here and make the bound tighter, which
                // does no harm because such a caption is unrounded and differs by 0.
                const std::size_t decimals = separator == std::string::npos ? 0
                                             : exponent == std::string::npos
                                                 ? drawn.text.size() - separator - 1
                                                 : exponent - separator - 1;
                // Half a unit of the last decimal shown: 0.005 for "1075,55", and 5E12 for
                // "1,23E15", where the difference is about 4.57E12.
                double unit = 0.5;
                for (std::size_t i = 0; i < decimals; ++i) unit /= 10;
                if (exponent != std::string::npos) unit *= 1e15;
                // The slack covers ties in binary arithmetic: "-16051586,3" is a full 0.05 away
                // from "-16051586,25".
                EXPECT_LE(std::abs(value(drawn.text) - value(caption)), unit * 1.000001);
                // Comparing lengths without pad spaces is enough to detect rounding here.
                // "999,996" to two decimals would be "1000,00", equally long, but it is also
                // equally wide and so never fits where the whole figure did not.
                EXPECT_EQ(drawn.shortened, drawn.text.find_last_not_of(' ') + 1 !=
                                               caption.find_last_not_of(' ') + 1);
            }
        }
    }
}

// A sighted user reaches the digits a rounded figure leaves out in its
// tooltip, after the hint.
TEST(TooltipText, NamesTheWholeFigureOfARoundedCaption) {
    EXPECT_EQ(TooltipText("aktueller Stand des Bestandes", "1075,548672", true),
              "aktueller Stand des Bestandes: 1075,548672");
    // The pad spaces are cut from the figure.
    EXPECT_EQ(TooltipText("Gewinn/Verlust nach Zukauf", "-20,123456  ", true), "Gewinn/Verlust nach Zukauf: -20,123456");
    // An unrounded caption already shows everything, so the hint stands alone.
    EXPECT_EQ(TooltipText("aktueller Stand des Bestandes", "1075,548672", false), "aktueller Stand des Bestandes");
    // Only the part of the hint before the bar belongs in the tooltip.
    EXPECT_EQ(TooltipText("Tooltip|long text for the status bar", "12,5", true), "Tooltip: 12,5");
    // With no hint there is no leading colon either.
    EXPECT_EQ(TooltipText("", "12,5", true), "12,5");
}

}  // namespace

// SPDX-License-Identifier: MIT
// The recalculation on a plain record of fields: which captions it writes, in
// which order, with which colours, where it stops quietly and what it leaves
// behind after an error. Numbers are typed with the decimal comma unless a
// test sets another separator.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "calc/Errors.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

namespace {

using R = ResultField;
using G = GainLossField;

const char* Name(R field) {
    switch (field) {
        case R::Label_BestandAkteinwert: return "Label_BestandAkteinwert";
        case R::Label_aktWertUnterschied: return "Label_aktWertUnterschied";
        case R::Label_aktWertKurs: return "Label_aktWertKurs";
        case R::Label_aktWert: return "Label_aktWert";
        case R::Label_ZukaufWert: return "Label_ZukaufWert";
        case R::Label_AnzahlNachZukauf: return "Label_AnzahlNachZukauf";
        case R::Label_BestNcachZukaufProzent: return "Label_BestNcachZukaufProzent";
        case R::Label_WertnachZukauf: return "Label_WertnachZukauf";
        case R::Label_NeuDurchschnittkurs: return "Label_NeuDurchschnittkurs";
    }
    return "?";
}

const char* Name(G field) {
    switch (field) {
        case G::Label_aktWertUnterschied: return "Label_aktWertUnterschied";
        case G::Label_aktWertKurs: return "Label_aktWertKurs";
        case G::Label_BestNcachZukaufProzent: return "Label_BestNcachZukaufProzent";
    }
    return "?";
}

// The results in the order in which a full run fills them, which is how the
// tables below list them: purchase value, current value, per cent, euro,
// value bought now, shares after, value after, per cent after, average price.
constexpr std::array<R, 9> kFillOrder = {
    R::Label_BestandAkteinwert, R::Label_aktWert,         R::Label_aktWertUnterschied,
    R::Label_aktWertKurs,       R::Label_ZukaufWert,      R::Label_AnzahlNachZukauf,
    R::Label_WertnachZukauf,    R::Label_BestNcachZukaufProzent, R::Label_NeuDurchschnittkurs,
};

// A record of the fields that also logs every write, so that a test can see
// the order of captions and colours, and which colours one run set.
class RecordingFields final : public TarvanelFields {
public:
    FieldRecord record;
    std::vector<std::string> writes;

    std::string InputText(InputField field) const override { return record.InputText(field); }
    std::string Caption(R field) const override { return record.Caption(field); }
    void SetCaption(R field, std::string_view caption) override {
        writes.push_back(std::string(Name(field)) + " = \"" + std::string(caption) + "\"");
        record.SetCaption(field, caption);
    }
    void SetColour(G field, GainLossColour colour) override {
        writes.push_back(std::string(Name(field)) + (colour == GainLossColour::Green ? " green" : " red"));
        record.SetColour(field, colour);
    }
};

struct Inputs {
    std::string shares, purchasePrice, currentPrice, sharesToBuy;
};

// What one run leaves: captions in fill order, the colours set during the run
// ("g", "r" or "-" for untouched; per cent, euro, per cent after), and the
// error as "class: message", empty when the run ended normally.
struct Outcome {
    std::array<std::string, 9> captions;
    std::string coloursSet = "---";
    std::string error;
};

Outcome RunOnce(RecordingFields& fields, const Inputs& in) {
    fields.record.Edit_BestandStueck = in.shares;
    fields.record.Edit_BestandKaufkurs = in.purchasePrice;
    fields.record.Edit_aktKurs = in.currentPrice;
    fields.record.Edit_Zukauf = in.sharesToBuy;
    fields.writes.clear();

    Outcome out;
    try {
        Recalculate(fields);
    } catch (const EConvertError& e) {
        out.error = "EConvertError: " + e.Message();
    } catch (const EZeroDivide& e) {
        out.error = "EZeroDivide: " + e.Message();
    } catch (const EInvalidOp& e) {
        out.error = "EInvalidOp: " + e.Message();
    } catch (const EOverflow& e) {
        out.error = "EOverflow: " + e.Message();
    }
    for (std::size_t i = 0; i < kFillOrder.size(); ++i) out.captions[i] = fields.record.Caption(kFillOrder[i]);
    const G gainLoss[] = {G::Label_aktWertUnterschied, G::Label_aktWertKurs, G::Label_BestNcachZukaufProzent};
    for (std::size_t i = 0; i < 3; ++i) {
        for (const std::string& w : fields.writes) {
            if (w == std::string(Name(gainLoss[i])) + " green") out.coloursSet[i] = 'g';
            if (w == std::string(Name(gainLoss[i])) + " red") out.coloursSet[i] = 'r';
        }
    }
    return out;
}

Outcome RunOnce(const Inputs& in) {
    RecordingFields fields;
    return RunOnce(fields, in);
}

std::string Describe(const Inputs& in) {
    return "inputs \"" + in.shares + "\" \"" + in.purchasePrice + "\" \"" + in.currentPrice + "\" \"" +
           in.sharesToBuy + "\"";
}

class Recalculation : public ::testing::Test {
    SeparatorGuard comma_{','};
};

const std::string kNotANumber = "' ist kein gültiger Gleitkommawert";

struct Example {
    const char* what;
    Inputs in;
    std::array<std::string, 9> captions;
    std::string coloursSet;
    std::string error;
};

TEST_F(Recalculation, FillsTheResultsAndStopsQuietly) {
    const Example examples[] = {
        {"loss",
         {"100", "10", "8", "50"},
         {"1000", "800", "-20,00  ", "-200", "400", "150", "1200", "-14,29  ", "9,33    "},
         "rrr", ""},
        {"gain",
         {"10", "20", "25", "10"},
         {"200", "250", "25,00   ", "50", "250", "20", "500", "11,11   ", "22,50   "},
         "ggg", ""},
        {"no shares bought: the purchase price stays the average",
         {"10", "20", "25", "0"},
         {"200", "250", "25,00   ", "50", "0", "10", "250", "25,00   ", "20,00   "},
         "ggg", ""},
        {"ratio exactly 100 is a gain",
         {"10", "20", "20", ""},
         {"200", "200", "0,00    ", "0", "", "", "", "", ""},
         "gg-", ""},
        {"ratio just below 100 is a loss, though the per cent rounds to 0,00",
         {"1", "1000", "999,99", ""},
         {"1000", "999,99", "0,00    ", "-0,01", "", "", "", "", ""},
         "rr-", ""},
        {"3 at 0,1",
         {"3", "0,1", "0,1", ""},
         {"0,3", "0,3", "0,00    ", "0", "", "", "", "", ""},
         "gg-", ""},
        // 3 x 0.333333333333333333 and 3 x 0.33333333333333333 differ, so the
        // unrounded ratio lies below 100; both captions read "1", and the
        // ratio of what they show is exactly 100.
        {"later steps compute from the captions, not from the unrounded values",
         {"3", "0,333333333333333333", "0,33333333333333333", ""},
         {"1", "1", "0,00    ", "0", "", "", "", "", ""},
         "gg-", ""},
        {"a lone comma reads as 0",
         {",", "10", "8", "50"},
         {"0", "0", "", "", "", "", "", "", ""},
         "---", ""},
        {"shares held empty", {"", "10", "8", "50"}, {"", "", "", "", "", "", "", "", ""}, "---", ""},
        {"purchase price empty", {"100", "", "8", "50"}, {"", "", "", "", "", "", "", "", ""}, "---", ""},
        {"current price empty", {"100", "10", "", "50"}, {"1000", "", "", "", "", "", "", "", ""}, "---", ""},
        {"shares to buy empty",
         {"100", "10", "8", ""},
         {"1000", "800", "-20,00  ", "-200", "", "", "", "", ""},
         "rr-", ""},
        {"current price 0", {"100", "10", "0", "50"}, {"1000", "0", "", "", "", "", "", "", ""}, "---", ""},
        {"shares held 0", {"0", "10", "8", "50"}, {"0", "0", "", "", "", "", "", "", ""}, "---", ""},
        {"purchase price 0", {"100", "0", "8", "50"}, {"0", "800", "", "", "", "", "", "", ""}, "---", ""},
        // The guards look at the texts only: a bad text behind an empty one
        // is never converted.
        {"empty purchase price hides a bad share count", {"x", "", "8", "50"}, {"", "", "", "", "", "", "", "", ""}, "---", ""},
        {"empty current price hides bad shares to buy",
         {"100", "10", "", "x"},
         {"1000", "", "", "", "", "", "", "", ""},
         "---", ""},
        {"a value of 0 stops before a bad text", {"100", "10", "0", "x"}, {"1000", "0", "", "", "", "", "", "", ""}, "---", ""},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.what) + ", " + Describe(e.in));
        const Outcome out = RunOnce(e.in);
        EXPECT_EQ(out.captions, e.captions);
        EXPECT_EQ(out.coloursSet, e.coloursSet);
        EXPECT_EQ(out.error, e.error);
    }
}

TEST_F(Recalculation, WritesCaptionsInStepOrderAndEachColourBeforeItsCaption) {
    RecordingFields fields;
    RunOnce(fields, {"100", "10", "8", "50"});
    const std::vector<std::string> expected = {
        // Every run first empties all nine, in this order, and leaves the
        // colours alone.
        "Label_BestandAkteinwert = \"\"",
        "Label_aktWertUnterschied = \"\"",
        "Label_aktWertKurs = \"\"",
        "Label_aktWert = \"\"",
        "Label_ZukaufWert = \"\"",
        "Label_AnzahlNachZukauf = \"\"",
        "Label_BestNcachZukaufProzent = \"\"",
        "Label_WertnachZukauf = \"\"",
        "Label_NeuDurchschnittkurs = \"\"",
        "Label_BestandAkteinwert = \"1000\"",
        "Label_aktWert = \"800\"",
        "Label_aktWertUnterschied red",
        "Label_aktWertKurs red",
        "Label_aktWertUnterschied = \"-20,00  \"",
        "Label_aktWertKurs = \"-200\"",
        "Label_ZukaufWert = \"400\"",
        "Label_AnzahlNachZukauf = \"150\"",
        "Label_WertnachZukauf = \"1200\"",
        "Label_BestNcachZukaufProzent red",
        "Label_BestNcachZukaufProzent = \"-14,29  \"",
        "Label_NeuDurchschnittkurs = \"9,33    \"",
    };
    EXPECT_EQ(fields.writes, expected);
}

// What shows after an error, by the step in which it arises. Overflows come
// from inputs near 10^4932 and 10^-4932; the zero divisors from pasted
// negative share counts.
struct Failure {
    const char* what;
    int step;
    Inputs in;
    std::string coloursSet;
    std::string error;
};

TEST_F(Recalculation, AnErrorLeavesWhatWasWrittenBeforeIt) {
    const std::string overflow = "EOverflow: Gleitkommaüberlauf";
    const std::string zeroDivide = "EZeroDivide: Gleitkommadivision durch Null";
    const std::string invalidOp = "EInvalidOp: Ungültige Gleitkommaoperation";
    const Failure failures[] = {
        {"shares held not a number", 3, {"abc", "10", "8", "50"}, "---", "EConvertError: 'abc" + kNotANumber},
        {"purchase value overflows", 3, {"1E4000", "1E4000", "8", "50"}, "---", overflow},
        {"current price not a number", 5, {"100", "10", "8x", "50"}, "---", "EConvertError: '8x" + kNotANumber},
        {"current value overflows", 5, {"1E2000", "1", "1E3000", "50"}, "---", overflow},
        {"ratio overflows", 7, {"1", "1E-4000", "1E4000", "50"}, "---", overflow},
        {"euro difference overflows", 9, {"1", "-1E4932", "1E4932", "50"}, "rr-", overflow},
        {"shares to buy not a number", 11, {"100", "10", "8", "1O"}, "rr-", "EConvertError: '1O" + kNotANumber},
        {"shares to buy only spaces", 11, {"100", "10", "8", "  "}, "rr-", "EConvertError: '  " + kNotANumber},
        {"value bought now overflows", 11, {"1", "1", "1E4000", "1E4000"}, "gg-", overflow},
        {"shares after the purchase overflow", 12, {"1E4932", "1", "1E-4000", "1E4932"}, "rr-", overflow},
        {"value after the purchase overflows", 13, {"1", "1E4000", "1E4932", "1"}, "gg-", overflow},
        {"purchase cost cancels out", 14, {"1", "10", "5", "-2"}, "rr-", zeroDivide},
        {"purchase cost and value after cancel out", 14, {"1", "10", "10", "-1"}, "gg-", invalidOp},
        // E + Z = 1E-4000 - 9,9999999999999E-4001 is about 10^-4014, and W is 10^920.
        {"ratio after the purchase overflows", 14, {"1", "1E-4000", "1E920", "-9,9999999999999E-4921"}, "gg-", overflow},
        {"no shares after the purchase", 16, {"2", "10", "5", "-2"}, "rrr", zeroDivide},
        // N = 1 - 0,99999999999999 is about 10^-14, E + Z about 10^4932.
        {"average price overflows", 16, {"1", "1E4932", "1", "-0,99999999999999"}, "rrr", overflow},
    };
    // The captions that show values after an error in each step, in fill order.
    auto shownAfterErrorIn = [](int step) {
        switch (step) {
            case 3: return 0;
            case 5: return 1;
            case 7: return 2;
            case 9: return 3;
            case 11: return 4;
            case 12: return 5;
            case 13: return 6;
            case 14: return 7;
            case 16: return 8;
        }
        return -1;
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string(f.what) + " in step " + std::to_string(f.step) + ", " + Describe(f.in));
        const Outcome out = RunOnce(f.in);
        EXPECT_EQ(out.error, f.error);
        EXPECT_EQ(out.coloursSet, f.coloursSet);
        const int shown = shownAfterErrorIn(f.step);
        for (int i = 0; i < 9; ++i) {
            if (i < shown) {
                EXPECT_NE(out.captions[static_cast<std::size_t>(i)], "") << Name(kFillOrder[static_cast<std::size_t>(i)]);
            } else {
                EXPECT_EQ(out.captions[static_cast<std::size_t>(i)], "") << Name(kFillOrder[static_cast<std::size_t>(i)]);
            }
        }
    }
}

TEST_F(Recalculation, NegativeSharesToBuyShowTheTextsBeforeTheError) {
    const Example examples[] = {
        {"purchase cost cancels out",
         {"1", "10", "5", "-2"},
         {"10", "5", "-50,00  ", "-5", "-10", "-1", "-5", "", ""},
         "rr-", "EZeroDivide: Gleitkommadivision durch Null"},
        {"no shares after the purchase",
         {"2", "10", "5", "-2"},
         {"20", "10", "-50,00  ", "-10", "-10", "0", "0", "-100,00 ", ""},
         "rrr", "EZeroDivide: Gleitkommadivision durch Null"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.what) + ", " + Describe(e.in));
        const Outcome out = RunOnce(e.in);
        EXPECT_EQ(out.captions, e.captions);
        EXPECT_EQ(out.coloursSet, e.coloursSet);
        EXPECT_EQ(out.error, e.error);
    }
}

// Inputs are converted in the order of the steps, so with several bad texts
// the first one in that order is the one the message quotes.
TEST_F(Recalculation, TheFirstBadInputInStepOrderIsReported) {
    struct Case {
        Inputs in;
        std::string quoted;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d"}, "a"},
        {{"a", "10", "c", "d"}, "a"},
        {{"100", "b", "c", "d"}, "b"},
        {{"100", "10", "c", "d"}, "c"},
        {{"100", "10", "8", "d"}, "d"},
        {{" 100", "10 ", "8,", "d d"}, "d d"},  // spaces around a number are fine, inside it not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.in));
        EXPECT_EQ(RunOnce(c.in).error, "EConvertError: '" + c.quoted + kNotANumber);
    }
}

TEST_F(Recalculation, ColoursPersistAcrossRunsAndAreNeverReset) {
    RecordingFields fields;
    struct Step {
        Inputs in;
        std::string captionsShown;  // "x" for a value, "." for empty, in fill order
        std::string colours;        // all three after the run
    };
    const Step steps[] = {
        {{"100", "10", "8", "50"}, "xxxxxxxxx", "rrr"},
        // Deleting the current price empties the captions, not the colours.
        {{"100", "10", "", "50"}, "x........", "rrr"},
        {{"100", "10", "12", "50"}, "xxxxxxxxx", "ggg"},
        // A zero divisor in step 14 keeps the colour of the run before.
        {{"1", "10", "5", "-2"}, "xxxxxxx..", "rrg"},
        {{"100", "10", "8", "50"}, "xxxxxxxxx", "rrr"},
        {{"1", "10", "20", "-0,5"}, "xxxxxxx..", "ggr"},
        // Stopping at a zero value touches no colour.
        {{"100", "10", "0", "50"}, "xx.......", "ggr"},
    };
    auto letter = [](GainLossColour c) { return c == GainLossColour::Green ? 'g' : 'r'; };
    ASSERT_EQ(fields.record.Label_aktWertUnterschiedColour, GainLossColour::Green);  // the design colour
    for (const Step& s : steps) {
        SCOPED_TRACE(Describe(s.in));
        const Outcome out = RunOnce(fields, s.in);
        std::string shown;
        for (const std::string& caption : out.captions) shown += caption.empty() ? '.' : 'x';
        EXPECT_EQ(shown, s.captionsShown);
        const std::string colours = {letter(fields.record.Label_aktWertUnterschiedColour),
                                     letter(fields.record.Label_aktWertKursColour),
                                     letter(fields.record.Label_BestNcachZukaufProzentColour)};
        EXPECT_EQ(colours, s.colours);
    }
}

TEST_F(Recalculation, WorksWithAnotherDecimalSeparator) {
    SetDecimalSeparator('.');
    const Example examples[] = {
        {"loss",
         {"100", "10", "8", "50"},
         {"1000", "800", "-20.00  ", "-200", "400", "150", "1200", "-14.29  ", "9.33    "},
         "rrr", ""},
        // The captions are read back with the same separator they were written with.
        {"fractions",
         {"1", "1000", "999.99", "0.5"},
         {"1000", "999.99", "0.00    ", "-0.01", "499.995", "1.5", "1499.985", "0.00    ", "1000.00 "},
         "rrr", ""},
        {"the comma is no longer a separator",
         {"100", "10", "1,5", "50"},
         {"1000", "", "", "", "", "", "", "", ""},
         "---", "EConvertError: '1,5" + kNotANumber},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(std::string(e.what) + ", " + Describe(e.in));
        const Outcome out = RunOnce(e.in);
        EXPECT_EQ(out.captions, e.captions);
        EXPECT_EQ(out.coloursSet, e.coloursSet);
        EXPECT_EQ(out.error, e.error);
    }
}

}  // namespace

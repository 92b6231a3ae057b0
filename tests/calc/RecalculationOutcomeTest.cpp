// SPDX-License-Identifier: MIT
// The recalculation as the window runs it: from what the window shows to
// what it is to show, with the error that ended the run. Captions left from
// an earlier run and the colours shown go in; the run empties the captions,
// keeps the colours it does not reach, and after an error hands back what it
// wrote before it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "SeparatorGuard.h"
#include "calc/Errors.h"
#include "calc/RecalculationOutcome.h"

namespace {

using C = GainLossColour;

// A record as the window shows it after an earlier run: every caption
// holds a stale text, the three colours are `colour`.
FieldRecord Shown(const std::array<std::string, 4>& inputs, C colour) {
    FieldRecord record;
    record.Edit_BestandStueck = inputs[0];
    record.Edit_BestandKaufkurs = inputs[1];
    record.Edit_aktKurs = inputs[2];
    record.Edit_Zukauf = inputs[3];
    for (int i = 0; i < kResultFieldCount; ++i) record.SetCaption(static_cast<ResultField>(i), "alt");
    for (int i = 0; i < kGainLossFieldCount; ++i) record.SetColour(static_cast<GainLossField>(i), colour);
    return record;
}

std::array<std::string, 9> Captions(const FieldRecord& r) {
    return {r.Label_BestandAkteinwert, r.Label_aktWert,          r.Label_aktWertUnterschied,
            r.Label_aktWertKurs,       r.Label_ZukaufWert,       r.Label_AnzahlNachZukauf,
            r.Label_WertnachZukauf,    r.Label_BestNcachZukaufProzent, r.Label_NeuDurchschnittkurs};
}

std::array<C, 3> Colours(const FieldRecord& r) {
    return {r.Label_aktWertUnterschiedColour, r.Label_aktWertKursColour, r.Label_BestNcachZukaufProzentColour};
}

std::string ErrorOf(const RecalculationOutcome& outcome) {
    if (!outcome.error) return {};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const Exception& e) {
        return e.Message();
    }
}

class RecalculationOutcomeTest : public ::testing::Test {
    SeparatorGuard comma_{','};
};

}  // namespace

TEST_F(RecalculationOutcomeTest, AFullRunReplacesEveryCaptionAndColour) {
    const RecalculationOutcome outcome = Recalculated(Shown({"100", "10", "8", "50"}, C::Green));
    EXPECT_EQ(Captions(outcome.shown), (std::array<std::string, 9>{"1000", "800", "-20,00  ", "-200", "400", "150",
                                                                     "1200", "-14,29  ", "9,33    "}));
    EXPECT_EQ(Colours(outcome.shown), (std::array<C, 3>{C::Red, C::Red, C::Red}));
    EXPECT_EQ(ErrorOf(outcome), "");
    // The inputs go through as they were.
    EXPECT_EQ(outcome.shown.Edit_Zukauf, "50");
}

TEST_F(RecalculationOutcomeTest, AStopEmptiesTheCaptionsAndKeepsTheColoursNotReached) {
    const RecalculationOutcome outcome = Recalculated(Shown({"100", "10", "", "50"}, C::Red));
    EXPECT_EQ(Captions(outcome.shown), (std::array<std::string, 9>{"1000", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Colours(outcome.shown), (std::array<C, 3>{C::Red, C::Red, C::Red}));
    EXPECT_EQ(ErrorOf(outcome), "");
}

// After the error the captions written before it stay, those not reached
// are empty, and the colours are those of the moment of the error.
TEST_F(RecalculationOutcomeTest, AnErrorComesWithWhatWasWrittenBeforeIt) {
    const RecalculationOutcome badInput = Recalculated(Shown({"10", "20", "25", "abc"}, C::Red));
    EXPECT_EQ(Captions(badInput.shown), (std::array<std::string, 9>{"200", "250", "25,00   ", "50", "", "", "", "", ""}));
    EXPECT_EQ(Colours(badInput.shown), (std::array<C, 3>{C::Green, C::Green, C::Red}));
    EXPECT_EQ(ErrorOf(badInput), "'abc' ist kein gültiger Gleitkommawert");

    // A zero divisor in the per cent after the purchase: its colour stays.
    const RecalculationOutcome zeroDivisor = Recalculated(Shown({"1", "10", "5", "-2"}, C::Green));
    EXPECT_EQ(Captions(zeroDivisor.shown), (std::array<std::string, 9>{"10", "5", "-50,00  ", "-5", "-10", "-1",
                                                                         "-5", "", ""}));
    EXPECT_EQ(Colours(zeroDivisor.shown), (std::array<C, 3>{C::Red, C::Red, C::Green}));
    EXPECT_EQ(ErrorOf(zeroDivisor), "Gleitkommadivision durch Null");
}

// SPDX-License-Identifier: MIT
// Fuzz target for the recalculation.
//
// Input: the four input texts, separated by line feeds, in the order
//
//   shares held \n purchase price \n current price \n shares to buy
//
// A missing text is empty (so "10\n20" leaves the current price and the
// shares to buy empty); a fourth line feed ends the input and what follows it
// is ignored, so a seed file may end with a line feed. A text never holds a
// line feed, but StrToFloat rejects one like any other foreign byte, and the
// target for StrToFloat covers every byte anyway. The decimal separator is
// the comma.
//
// Properties:
//  - no crash and no undefined behaviour;
//  - every failure is EConvertError, EZeroDivide, EInvalidOp or EOverflow;
//  - a conversion error quotes one of the four input texts, one that
//    StrToFloat does reject: the captions the recalculation reads back never
//    fail to convert;
//  - every caption holding a FloatToStr or Format text converts back;
//  - the captions that show values are a prefix of the order in which the
//    steps write them, whether the run stopped quietly or failed;
//  - a caption of two decimals has the "%-*.*f" shape (two decimals or the
//    scientific form, at least eight characters), and a per-cent caption
//    carries a minus sign only in red and "0,00" or a minus sign in red;
//  - running again on the result gives the same captions, colours and error:
//    a run keeps nothing from the one before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "PropertyCheck.h"
#include "calc/Errors.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

namespace {

using fuzzing::PropertyFailed;
using fuzzing::Quoted;
using R = ResultField;

struct Caption {
    R field;
    const char* name;
    bool twoDecimals;  // written by Format "%-*.*f" 8, 2, else by FloatToStr
};

// In the order the steps write them.
constexpr std::array<Caption, kResultFieldCount> kCaptionsInStepOrder = {{
    {R::Label_BestandAkteinwert, "Label_BestandAkteinwert", false},
    {R::Label_aktWert, "Label_aktWert", false},
    {R::Label_aktWertUnterschied, "Label_aktWertUnterschied", true},
    {R::Label_aktWertKurs, "Label_aktWertKurs", false},
    {R::Label_ZukaufWert, "Label_ZukaufWert", false},
    {R::Label_AnzahlNachZukauf, "Label_AnzahlNachZukauf", false},
    {R::Label_WertnachZukauf, "Label_WertnachZukauf", false},
    {R::Label_BestNcachZukaufProzent, "Label_BestNcachZukaufProzent", true},
    {R::Label_NeuDurchschnittkurs, "Label_NeuDurchschnittkurs", true},
}};

FieldRecord FieldsFromInput(std::string_view input) {
    std::array<std::string, 4> texts;
    std::size_t field = 0;
    for (const char c : input) {
        if (c == '\n') {
            if (++field == texts.size()) break;
        } else {
            texts[field] += c;
        }
    }
    FieldRecord record;
    record.Edit_BestandStueck = texts[0];
    record.Edit_BestandKaufkurs = texts[1];
    record.Edit_aktKurs = texts[2];
    record.Edit_Zukauf = texts[3];
    return record;
}

std::string Describe(const FieldRecord& r) {
    std::string out = "inputs " + Quoted(r.Edit_BestandStueck) + " " + Quoted(r.Edit_BestandKaufkurs) + " " +
                      Quoted(r.Edit_aktKurs) + " " + Quoted(r.Edit_Zukauf);
    for (const Caption& c : kCaptionsInStepOrder) out += std::string("\n  ") + c.name + " " + Quoted(r.Caption(c.field));
    return out;
}

// The error a run ended with: its class and message, or nothing.
struct Outcome {
    std::optional<std::string> errorClass;
    std::string message;
    bool operator==(const Outcome&) const = default;
};

Outcome Run(FieldRecord& record) {
    try {
        Recalculate(record);
        return {};
    } catch (const EConvertError& e) {
        return {"EConvertError", e.Message()};
    } catch (const EZeroDivide& e) {
        return {"EZeroDivide", e.Message()};
    } catch (const EInvalidOp& e) {
        return {"EInvalidOp", e.Message()};
    } catch (const EOverflow& e) {
        return {"EOverflow", e.Message()};
    } catch (const std::exception& e) {
        PropertyFailed("every failure is one of the four error classes",
                       Describe(record) + "\nraised " + typeid(e).name() + ": " + e.what());
    } catch (...) {
        PropertyFailed("every failure is one of the four error classes", Describe(record) + "\nraised a non-exception");
    }
}

bool Rejected(std::string_view text) {
    try {
        StrToFloat(text);
        return false;
    } catch (const EConvertError&) {
        return true;
    }
}

void ConversionErrorQuotesABadInput(const FieldRecord& r, const Outcome& outcome) {
    if (outcome.errorClass != "EConvertError") return;
    for (const std::string* input : {&r.Edit_BestandStueck, &r.Edit_BestandKaufkurs, &r.Edit_aktKurs, &r.Edit_Zukauf}) {
        if (outcome.message == fuzzing::RejectionMessage(*input) && Rejected(*input)) return;
    }
    PropertyFailed("a conversion error quotes an input text that is not a number",
                   Describe(r) + "\nmessage " + Quoted(outcome.message));
}

void ShownCaptionsArePrefixOfStepOrder(const FieldRecord& r) {
    bool gap = false;
    for (const Caption& c : kCaptionsInStepOrder) {
        const bool shown = !r.Caption(c.field).empty();
        if (shown && gap) {
            PropertyFailed("the captions showing values follow the order of the steps without a gap",
                           Describe(r) + "\n" + c.name + " shows a value after an empty caption");
        }
        gap = gap || !shown;
    }
}

// "12,50   ", "-5,27   ", "123456,79", "1E18    ", "1,23456789012345679E18"
bool HasTwoDecimalShape(const std::string& text) {
    if (text.size() < 8) return false;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (text.find('E') != std::string::npos) return true;
    const std::size_t separator = text.find(',');
    return separator != std::string::npos && end - separator == 3;
}

void CaptionsConvertBack(const FieldRecord& r) {
    for (const Caption& c : kCaptionsInStepOrder) {
        const std::string text = r.Caption(c.field);
        if (text.empty()) continue;
        if (Rejected(text)) {
            PropertyFailed("every caption that shows a value converts back",
                           Describe(r) + "\n" + c.name + " is rejected by StrToFloat");
        }
        if (c.twoDecimals && !HasTwoDecimalShape(text)) {
            PropertyFailed("a caption of two decimals has the shape of \"%-*.*f\" 8, 2",
                           Describe(r) + "\n" + c.name + " does not");
        }
    }
}

// The colour is set in the same run just before the per-cent caption, from
// the ratio times 100 that the caption shows minus 100.
void PerCentCaptionMatchesItsColour(const FieldRecord& r, R field, GainLossColour colour, const char* name) {
    const std::string text = r.Caption(field);
    if (text.empty()) return;
    const bool minus = text.front() == '-';
    const bool zero = text.rfind("0,00 ", 0) == 0;
    const bool fits = colour == GainLossColour::Green ? !minus : (minus || zero);
    if (!fits) {
        PropertyFailed("a per-cent caption shows a loss exactly when it is red",
                       Describe(r) + "\n" + name + " is " + (colour == GainLossColour::Green ? "green" : "red"));
    }
}

bool SameResults(const FieldRecord& a, const FieldRecord& b) {
    for (const Caption& c : kCaptionsInStepOrder) {
        if (a.Caption(c.field) != b.Caption(c.field)) return false;
    }
    return a.Label_aktWertUnterschiedColour == b.Label_aktWertUnterschiedColour &&
           a.Label_aktWertKursColour == b.Label_aktWertKursColour &&
           a.Label_BestNcachZukaufProzentColour == b.Label_BestNcachZukaufProzentColour;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDecimalSeparator(',');
    FieldRecord record = FieldsFromInput(std::string_view(reinterpret_cast<const char*>(data), size));
    const Outcome outcome = Run(record);

    ConversionErrorQuotesABadInput(record, outcome);
    ShownCaptionsArePrefixOfStepOrder(record);
    CaptionsConvertBack(record);
    PerCentCaptionMatchesItsColour(record, R::Label_aktWertUnterschied, record.Label_aktWertUnterschiedColour,
                                   "Label_aktWertUnterschied");
    PerCentCaptionMatchesItsColour(record, R::Label_BestNcachZukaufProzent,
                                   record.Label_BestNcachZukaufProzentColour, "Label_BestNcachZukaufProzent");

    FieldRecord again = record;
    const Outcome outcomeAgain = Run(again);
    if (!(outcomeAgain == outcome) || !SameResults(again, record)) {
        PropertyFailed("a second run on the same inputs gives the same results",
                       "first:\n" + Describe(record) + "\n" + outcome.errorClass.value_or("no error") +
                           "\nsecond:\n" + Describe(again) + "\n" + outcomeAgain.errorClass.value_or("no error"));
    }
    return 0;
}

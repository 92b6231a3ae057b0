// SPDX-License-Identifier: MIT
#include "SameResultsCheck.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "EverydayNumbers.h"
#include "HardwareNumber.h"
#include "ReferenceConversions.h"
#include "ReferenceRecalculation.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"

namespace {

// Compares the representation, not the value: zero and minus zero differ here, and two NaNs with
// the same bits agree, where a floating-point == would say the opposite both times.
bool SameBits(Number a, Number b) {
    return a.Negative() == b.Negative() && a.BiasedExponent() == b.BiasedExponent() &&
           a.Significand() == b.Significand();
}

std::string AllDigits(Number value) {
    char text[48];
    // 21 significant digits tell any two x87 long doubles apart, so a difference in the last bit
    // still shows in the message. The longest text, such as a negative number with a four-digit
    // exponent, takes 29 characters.
    std::snprintf(text, sizeof text, "%.21Lg", ToHardware(value));
    return text;
}

// Returns false so that a caller can print and clear its flag in one statement. The flags are
// never set back to true, so a later match cannot hide an earlier difference.
bool Report(const std::string& what, const std::string& ours, const std::string& reference) {
    std::cerr << what << ": ours gives \"" << ours << "\", the reference \"" << reference << "\"\n";
    return false;
}

bool ConversionsAgree() {
    bool same = true;
    for (const TextPair& text : MixedTexts()) {
        const Number ours = StrToFloat(text.comma);
        const Number reference = ReferenceStrToFloat(text.fullStop);
        if (!SameBits(ours, reference)) {
            same = Report("StrToFloat of " + text.comma, AllDigits(ours), AllDigits(reference));
        }
    }
    for (Number value : EverydayValues()) {
        const std::string ours = FloatToStr(value);
        const std::string reference = ReferenceFloatToStr(value);
        if (WithFullStop(ours) != reference) same = Report("FloatToStr", ours, reference);
    }
    for (Number value : EverydayPercentagesAndPrices()) {
        // The padding is compared too: "-20,00  " has to match "-20.00  " with both trailing
        // blanks.
        const std::string ours = Format("%-*.*f", 8, 2, value);
        const std::string reference = ReferenceFormat(value);
        if (WithFullStop(ours) != reference) same = Report("Format", ours, reference);
    }
    return same;
}

bool RecalculationsAgree() {
    bool same = true;
    for (const InputSet& set : EverydayInputSets()) {
        // New records for each set, so no caption or colour left from the previous set can pass
        // for a result.
        FieldRecord ours;
        FieldRecord reference;
        // Both arrays must keep the order of set.inputs, since one index fills the same field on
        // both sides.
        std::string* oursInputs[] = {&ours.Edit_BestandStueck, &ours.Edit_BestandKaufkurs,
                                     &ours.Edit_aktKurs, &ours.Edit_Zukauf};
        std::string* referenceInputs[] = {&reference.Edit_BestandStueck, &reference.Edit_BestandKaufkurs,
                                          &reference.Edit_aktKurs, &reference.Edit_Zukauf};
        std::string name = "Recalculate of";
        for (int i = 0; i < 4; ++i) {
            *oursInputs[i] = set.inputs[i].comma;
            *referenceInputs[i] = set.inputs[i].fullStop;
            name += " " + set.inputs[i].comma;
            if (set.inputs[i].comma.size() > 15) same = Report(name + ": input too long", "", "");
        }
        Recalculate(ours);
        ReferenceRecalculate(reference);
        for (int i = 0; i < kResultFieldCount; ++i) {
            const auto field = static_cast<ResultField>(i);
            const std::string& caption = ours.CaptionRef(field);
            if (WithFullStop(caption) != reference.CaptionRef(field)) {
                same = Report(name + ", caption " + std::to_string(i), caption, reference.CaptionRef(field));
            }
            // Two empty captions would pass the comparison above, so a result missing on both
            // sides is caught here.
            if (caption.empty()) same = Report(name + ", caption " + std::to_string(i) + " empty", "", "");
            if (caption.size() > 15) same = Report(name + ", caption longer than 15", caption, "");
        }
        if (ours.Label_aktWertUnterschiedColour != reference.Label_aktWertUnterschiedColour ||
            ours.Label_aktWertKursColour != reference.Label_aktWertKursColour ||
            ours.Label_BestNcachZukaufProzentColour != reference.Label_BestNcachZukaufProzentColour) {
            same = Report(name + ": colours differ", "", "");
        }
    }
    return same;
}

}  // namespace

// Both checks run before the && joins them; calling them inside it would skip the recalculations,
// and their messages, after a conversion difference.
bool PairsGiveSameResults() {
    const bool conversions = ConversionsAgree();
    const bool recalculations = RecalculationsAgree();
    return conversions && recalculations;
}

// SPDX-License-Identifier: MIT
#include "calc/Recalculation.h"

#include "RecalculationSteps.h"
#include "calc/RecalculationOutcome.h"

#include <utility>

namespace {

struct OurConversions {
    // The :: is needed: without it the name finds this member, which would call itself.
    static Number StrToFloat(std::string_view text) { return ::StrToFloat(text); }
    static std::string FloatToStr(Number value) { return ::FloatToStr(value); }
    // With the comma as separator, 12.5 becomes 12,50 and three spaces.
    static std::string TwoDecimals(Number value) { return Format("%-*.*f", 8, 2, value); }
};

}  // namespace

void Recalculate(TarvanelFields& fields) { RecalculateWith<OurConversions>(fields); }

RecalculationOutcome Recalculated(FieldRecord now) {
    RecalculationOutcome outcome;
    try {
        Recalculate(now);
    } catch (...) {
        // Kept instead of passed on, so the captions written before the error still reach
        // outcome.shown below.
        outcome.error = std::current_exception();
    }
    outcome.shown = std::move(now);
    return outcome;
}

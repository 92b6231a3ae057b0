// SPDX-License-Identifier: MIT
#include "ReferenceRecalculation.h"

#include "RecalculationSteps.h"
#include "ReferenceConversions.h"

namespace {

// Plugs the reference conversions into RecalculateWith as its template argument: each static
// member forwards to one of them, and ReferenceRecalculate only instantiates the shared steps with
// this type.
struct GlibcConversions {
    static Number StrToFloat(const std::string& text) { return ReferenceStrToFloat(text); }
    static std::string FloatToStr(Number value) { return ReferenceFloatToStr(value); }
    static std::string TwoDecimals(Number value) { return ReferenceFormat(value); }
};

}  // namespace

void ReferenceRecalculate(TarvanelFields& fields) { RecalculateWith<GlibcConversions>(fields); }

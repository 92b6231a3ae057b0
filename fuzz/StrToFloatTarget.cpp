// SPDX-License-Identifier: MIT
// Fuzz target for reading number texts.
//
// Input: the whole of it is one text, byte for byte, read once with the comma
// and once with the full stop as decimal separator.
//
// Properties, for every text and both separators:
//  - StrToFloat either returns or raises EConvertError quoting the whole
//    text; no other exception, no crash, no undefined behaviour;
//  - it never gives an infinite Number or NaN;
//  - it accepts exactly the texts the exact model of the reading rules
//    accepts, and gives the very same Number (sign of zero included);
//  - for an accepted text, FloatToStr and Format "%-*.*f" 8, 2 of the
//    Number agree with the exact model digit for digit, and StrToFloat
//    accepts both texts again: the recalculation reads its own captions back.
//
// The model (tests/calc/ExactNumberModel) rounds every step exactly with GMP
// and shares no code with the library, so a disagreement is a fault in one of
// them, never in both alike. Its reading is slow on long texts (one exact
// rational operation per digit), so a text longer than kLongestModelledText
// is not read by the model; every way a text can be read, 19-digit
// accumulators and 4-digit exponents included, fits in far fewer bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ExactNumberModel.h"
#include "PropertyCheck.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

namespace {

constexpr std::size_t kLongestModelledText = 256;

using fuzzing::PropertyFailed;
using fuzzing::Quoted;

std::string Context(std::string_view text, char separator) {
    return "text " + Quoted(text) + " with separator '" + separator + "'";
}

void ReadsBack(std::string_view written, const char* by, Number from, char separator) {
    try {
        StrToFloat(written);
    } catch (const EConvertError&) {
        PropertyFailed("StrToFloat accepts every text that the library writes",
                       std::string(by) + " wrote " + Quoted(written) + " for " + model::Describe(from) +
                           " with separator '" + separator + "'");
    }
}

void CheckWritingOf(Number x, std::string_view text, char separator) {
    const std::string general = FloatToStr(x);
    const std::string expectedGeneral = model::FloatToStr(x, separator);
    if (general != expectedGeneral) {
        PropertyFailed("FloatToStr agrees with the exact model",
                       Context(text, separator) + "\nread as " + model::Describe(x) + "\nlibrary " +
                           Quoted(general) + "\nmodel   " + Quoted(expectedGeneral));
    }
    ReadsBack(general, "FloatToStr", x, separator);

    const std::string twoDecimals = Format("%-*.*f", 8, 2, x);
    const std::string expectedTwoDecimals = model::FormatFixed(x, 8, 2, separator);
    if (twoDecimals != expectedTwoDecimals) {
        PropertyFailed("Format \"%-*.*f\" 8, 2 agrees with the exact model",
                       Context(text, separator) + "\nread as " + model::Describe(x) + "\nlibrary " +
                           Quoted(twoDecimals) + "\nmodel   " + Quoted(expectedTwoDecimals));
    }
    ReadsBack(twoDecimals, "Format", x, separator);
}

void CheckText(std::string_view text, char separator) {
    SetDecimalSeparator(separator);
    const bool modelled = text.size() <= kLongestModelledText;
    const std::optional<Number> expected = modelled ? model::StrToFloat(text, separator) : std::nullopt;

    Number value;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError& e) {
        if (e.Message() != fuzzing::RejectionMessage(text)) {
            PropertyFailed("the rejection quotes the whole text untouched",
                           Context(text, separator) + "\nmessage " + Quoted(e.Message()));
        }
        if (modelled && expected) {
            PropertyFailed("StrToFloat accepts what the reading rules accept",
                           Context(text, separator) + "\nrejected; the model reads " + model::Describe(*expected));
        }
        return;
    } catch (const std::exception& e) {
        PropertyFailed("StrToFloat raises only EConvertError", Context(text, separator) + "\nraised " + e.what());
    } catch (...) {
        PropertyFailed("StrToFloat raises only EConvertError", Context(text, separator) + "\nraised a non-exception");
    }

    if (modelled && !expected) {
        PropertyFailed("StrToFloat rejects what the reading rules reject",
                       Context(text, separator) + "\naccepted as " + model::Describe(value));
    }
    if (modelled && !model::SameNumber(value, *expected)) {
        PropertyFailed("StrToFloat gives the Number of the reading rules",
                       Context(text, separator) + "\nlibrary " + model::Describe(value) + "\nmodel   " +
                           model::Describe(*expected));
    }
    if (!value.IsFinite()) {
        PropertyFailed("StrToFloat gives only finite Numbers", Context(text, separator));
    }
    CheckWritingOf(value, text, separator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckText(text, ',');
    CheckText(text, '.');
    return 0;
}

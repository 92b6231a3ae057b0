// SPDX-License-Identifier: MIT
#include "calc/FieldRecord.h"

#include <cstddef>

namespace {
#define DIZI_MEMBER_POINTER(name) &FieldRecord::name,
// Index turns an enumerator's value into a position here, so the names in DIZI_INPUT_FIELDS must
// stand in the same order as in InputField; the two tables below follow the same rule for their
// enumerations.
constexpr std::string FieldRecord::*kInputs[] = {DIZI_INPUT_FIELDS(DIZI_MEMBER_POINTER)};
constexpr std::string FieldRecord::*kCaptions[] = {DIZI_RESULT_FIELDS(DIZI_MEMBER_POINTER)};
#undef DIZI_MEMBER_POINTER
// For Label_aktWertKurs this gives &FieldRecord::Label_aktWertKursColour, so each listed name
// needs a member of that name plus Colour.
#define DIZI_COLOUR_POINTER(name) &FieldRecord::name##Colour,
constexpr GainLossColour FieldRecord::*kColours[] = {DIZI_GAIN_LOSS_FIELDS(DIZI_COLOUR_POINTER)};
#undef DIZI_COLOUR_POINTER

constexpr auto Index(auto field) { return static_cast<std::size_t>(field); }
}  // namespace

std::string FieldRecord::InputText(InputField field) const { return this->*kInputs[Index(field)]; }

const std::string& FieldRecord::CaptionRef(ResultField field) const { return this->*kCaptions[Index(field)]; }

// Refers to the member itself, so SetCaption changes the record in place.
std::string& FieldRecord::CaptionRef(ResultField field) { return this->*kCaptions[Index(field)]; }

std::string FieldRecord::Caption(ResultField field) const { return CaptionRef(field); }

void FieldRecord::SetCaption(ResultField field, std::string_view caption) { CaptionRef(field).assign(caption); }

GainLossColour FieldRecord::Colour(GainLossField field) const { return this->*kColours[Index(field)]; }

void FieldRecord::SetColour(GainLossField field, GainLossColour colour) { this->*kColours[Index(field)] = colour; }

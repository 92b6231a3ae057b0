// SPDX-License-Identifier: MIT
// A plain record of the thirteen fields and three colours: what the window
// shows, and what the recalculation runs on.
#pragma once

#include <string>

#include "calc/Recalculation.h"

struct FieldRecord final : TarvanelFields {
#define DIZI_TEXT_MEMBER(name) std::string name;
    DIZI_INPUT_FIELDS(DIZI_TEXT_MEMBER)
    DIZI_RESULT_FIELDS(DIZI_TEXT_MEMBER)
#undef DIZI_TEXT_MEMBER

    // The window designs all three gain/loss fields green.
#define DIZI_COLOUR_MEMBER(name) GainLossColour name##Colour = GainLossColour::Green;
    DIZI_GAIN_LOSS_FIELDS(DIZI_COLOUR_MEMBER)
#undef DIZI_COLOUR_MEMBER

    std::string InputText(InputField field) const override;
    std::string Caption(ResultField field) const override;
    void SetCaption(ResultField field, std::string_view caption) override;
    void SetColour(GainLossField field, GainLossColour colour) override;

    std::string& CaptionRef(ResultField field);
    const std::string& CaptionRef(ResultField field) const;
    GainLossColour Colour(GainLossField field) const;
};

// SPDX-License-Identifier: MIT
// Runs a recalculation against fields whose every change costs a repaint,
// and passes on only what changed.
//
// The recalculation empties all nine result captions before it writes them
// again, so most captions pass through the empty text and back to the text
// they had. DeferredCaptions keeps the captions that are written and reads
// them back from there; Show() then writes to the real fields only the
// captions that differ from what those show. Inputs and colours go straight
// through (setting the colour a field already has costs nothing).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/Recalculation.h"

class DeferredCaptions final : public TarvanelFields {
public:
    explicit DeferredCaptions(TarvanelFields& fields) : fields_(fields) {}

    std::string InputText(InputField field) const override { return fields_.InputText(field); }
    std::string Caption(ResultField field) const override;
    void SetCaption(ResultField field, std::string_view caption) override;
    void SetColour(GainLossField field, GainLossColour colour) override { fields_.SetColour(field, colour); }

    // Writes the kept captions that differ from the fields' and forgets them.
    void Show();

private:
    TarvanelFields& fields_;
    std::array<std::optional<std::string>, kResultFieldCount> captions_;
};

// Recalculate(fields) through DeferredCaptions: the captions are shown when
// it ends, also when it ends by an error, which then goes on to the caller.
void RecalculateShowingChangesOnly(TarvanelFields& fields);

// SPDX-License-Identifier: MIT
// A plain record of the thirteen fields and three colours, for running the
// recalculation without a window (tests, benchmarks, tools).
#pragma once

#include <string>

#include "calc/Recalculation.h"

struct FieldRecord final : TarvanelFields {
    std::string Edit_BestandStueck;
    std::string Edit_BestandKaufkurs;
    std::string Edit_aktKurs;
    std::string Edit_Zukauf;

    std::string Label_BestandAkteinwert;
    std::string Label_aktWertUnterschied;
    std::string Label_aktWertKurs;
    std::string Label_aktWert;
    std::string Label_ZukaufWert;
    std::string Label_AnzahlNachZukauf;
    std::string Label_BestNcachZukaufProzent;
    std::string Label_WertnachZukauf;
    std::string Label_NeuDurchschnittkurs;

    // The window designs all three gain/loss fields green.
    GainLossColour Label_aktWertUnterschiedColour = GainLossColour::Green;
    GainLossColour Label_aktWertKursColour = GainLossColour::Green;
    GainLossColour Label_BestNcachZukaufProzentColour = GainLossColour::Green;

    std::string InputText(InputField field) const override;
    std::string Caption(ResultField field) const override;
    void SetCaption(ResultField field, std::string_view caption) override;
    void SetColour(GainLossField field, GainLossColour colour) override;

    std::string& CaptionRef(ResultField field);
    const std::string& CaptionRef(ResultField field) const;
};

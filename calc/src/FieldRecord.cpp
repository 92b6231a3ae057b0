// SPDX-License-Identifier: MIT
#include "calc/FieldRecord.h"

std::string FieldRecord::InputText(InputField field) const {
    switch (field) {
        case InputField::Edit_BestandStueck: return Edit_BestandStueck;
        case InputField::Edit_BestandKaufkurs: return Edit_BestandKaufkurs;
        case InputField::Edit_aktKurs: return Edit_aktKurs;
        case InputField::Edit_Zukauf: return Edit_Zukauf;
    }
    return {};
}

const std::string& FieldRecord::CaptionRef(ResultField field) const {
    switch (field) {
        case ResultField::Label_BestandAkteinwert: return Label_BestandAkteinwert;
        case ResultField::Label_aktWertUnterschied: return Label_aktWertUnterschied;
        case ResultField::Label_aktWertKurs: return Label_aktWertKurs;
        case ResultField::Label_aktWert: return Label_aktWert;
        case ResultField::Label_ZukaufWert: return Label_ZukaufWert;
        case ResultField::Label_AnzahlNachZukauf: return Label_AnzahlNachZukauf;
        case ResultField::Label_BestNcachZukaufProzent: return Label_BestNcachZukaufProzent;
        case ResultField::Label_WertnachZukauf: return Label_WertnachZukauf;
        case ResultField::Label_NeuDurchschnittkurs: break;
    }
    return Label_NeuDurchschnittkurs;
}

std::string& FieldRecord::CaptionRef(ResultField field) {
    return const_cast<std::string&>(static_cast<const FieldRecord&>(*this).CaptionRef(field));
}

std::string FieldRecord::Caption(ResultField field) const { return CaptionRef(field); }

void FieldRecord::SetCaption(ResultField field, std::string_view caption) {
    CaptionRef(field).assign(caption);
}

void FieldRecord::SetColour(GainLossField field, GainLossColour colour) {
    switch (field) {
        case GainLossField::Label_aktWertUnterschied: Label_aktWertUnterschiedColour = colour; return;
        case GainLossField::Label_aktWertKurs: Label_aktWertKursColour = colour; return;
        case GainLossField::Label_BestNcachZukaufProzent: Label_BestNcachZukaufProzentColour = colour; return;
    }
}

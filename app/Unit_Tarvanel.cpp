// SPDX-License-Identifier: MIT
#include "Unit_Tarvanel.h"

#include "Colour.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

// Connects the main window's controls to the recalculation. A change to an input text runs
// Recalculate, which gets at the window only through fields_: that object maps each field
// enumerator to a control, reads its text and writes captions and colours back. Key presses are
// filtered before they become text, and key-downs serve only to move the focus. Handler bodies run
// inside Application->Guarded, apart from the hint display.
TForm_Tarvanel* Form_Tarvanel = nullptr;

namespace {
constexpr TColor clGreen = ColourFromRgb(0, 128, 0);  // a gain, or no change
constexpr TColor clRed = ColourFromRgb(255, 0, 0);    // a loss
}  // namespace

// setupUi has to come first, because it sets the caption that the address is appended to. fields_
// is initialised before this body runs, which works because it only stores a reference to the
// form.
TForm_Tarvanel::TForm_Tarvanel(TComponent* Owner) : TForm(Owner) {
    setupUi(this);
    // The maker's address ends the caption; it is a setting of the build.
    SetCaption(Caption() + DIZI_WEB_ADDRESS);
}

void TForm_Tarvanel::Edit_BestandStueckChange(TObject*) {
    Application->Guarded([this] { Recalculate(fields_); });
}

// Writing 0 to Key drops the character. With a comma as separator, a typed full stop becomes a
// comma and passes, while a minus sign or a letter is dropped. Each character is judged alone,
// without the text around it.
void TForm_Tarvanel::Edit_BestandStueckKeyPress(TObject*, char& Key) {
    Application->Guarded([&Key] {
        // Both the full stop and the comma stand for the decimal separator,
        // so a decimal can be typed whichever of the two the user's settings use.
        if (Key == '.' || Key == ',') Key = DecimalSeparator();
        // Backspace must pass here: its key-down is consumed, so the character is what deletes.
        const bool passes = Key == '\b' || Key == DecimalSeparator() || (Key >= '0' && Key <= '9');
        if (!passes) Key = 0;
    });
}

// Return moves the focus round the four fields by comparing Sender, the last leading back to the
// first. Typing still works although Key ends as 0, since TEdit delivers the characters separately
// after the key-down.
void TForm_Tarvanel::Edit_BestandStueckKeyDown(TObject* Sender, Word& Key, TShiftState) {
    Application->Guarded([&] {
        if (Key == VK_RETURN) {
            if (Sender == Edit_BestandStueck) {
                Edit_BestandKaufkurs->SetFocus();
            } else if (Sender == Edit_BestandKaufkurs) {
                Edit_aktKurs->SetFocus();
            } else if (Sender == Edit_aktKurs) {
                Edit_Zukauf->SetFocus();
            } else if (Sender == Edit_Zukauf) {
                Edit_BestandStueck->SetFocus();
            }
        }
        // Every key-down is consumed: the keyboard never moves the caret,
        // deletes, reaches the clipboard or closes the window.
        Key = 0;
    });
}

// Blanks the nine results, so no caption from the form description shows before a calculation
// fills them.
void TForm_Tarvanel::FormShow(TObject*) {
    Application->Guarded([this] {
        for (TLabel* label : {Label_BestandAkteinwert, Label_aktWertUnterschied, Label_aktWertKurs, Label_aktWert,
                              Label_ZukaufWert, Label_AnzahlNachZukauf, Label_BestNcachZukaufProzent,
                              Label_WertnachZukauf, Label_NeuDurchschnittkurs}) {
            label->SetCaption("");
        }
    });
}

void TForm_Tarvanel::FormCreate(TObject*) {
    Application->Guarded([this] { Application->OnHint = [this](TObject* Sender) { ApplicationHint(Sender); }; });
}

// Hint is updated before OnHint runs, so this reads the new text.
void TForm_Tarvanel::ApplicationHint(TObject*) { StatusBar1->SetPanelText(0, Application->Hint); }

TEdit* TForm_Tarvanel::WindowFields::Edit(InputField field) const {
    switch (field) {
        case InputField::Edit_BestandStueck: return form_.Edit_BestandStueck;
        case InputField::Edit_BestandKaufkurs: return form_.Edit_BestandKaufkurs;
        case InputField::Edit_aktKurs: return form_.Edit_aktKurs;
        case InputField::Edit_Zukauf: break;
    }
    // The last enumerator breaks out to this return, so the result is always one of the form's
    // fields.
    return form_.Edit_Zukauf;
}

TLabel* TForm_Tarvanel::WindowFields::Label(ResultField field) const {
    switch (field) {
        case ResultField::Label_BestandAkteinwert: return form_.Label_BestandAkteinwert;
        case ResultField::Label_aktWertUnterschied: return form_.Label_aktWertUnterschied;
        case ResultField::Label_aktWertKurs: return form_.Label_aktWertKurs;
        case ResultField::Label_aktWert: return form_.Label_aktWert;
        case ResultField::Label_ZukaufWert: return form_.Label_ZukaufWert;
        case ResultField::Label_AnzahlNachZukauf: return form_.Label_AnzahlNachZukauf;
        case ResultField::Label_BestNcachZukaufProzent: return form_.Label_BestNcachZukaufProzent;
        case ResultField::Label_WertnachZukauf: return form_.Label_WertnachZukauf;
        case ResultField::Label_NeuDurchschnittkurs: break;
    }
    return form_.Label_NeuDurchschnittkurs;
}

// Texts cross into the calculation as UTF-8, as typed or pasted.
std::string TForm_Tarvanel::WindowFields::InputText(InputField field) const { return Edit(field)->Text(); }

std::string TForm_Tarvanel::WindowFields::Caption(ResultField field) const { return Label(field)->Caption(); }

void TForm_Tarvanel::WindowFields::SetCaption(ResultField field, std::string_view caption) {
    Label(field)->SetCaption(caption);
}

// The third field is the fallback of the chain, and any colour other than Green gives red.
void TForm_Tarvanel::WindowFields::SetColour(GainLossField field, GainLossColour colour) {
    TLabel* label = field == GainLossField::Label_aktWertUnterschied ? form_.Label_aktWertUnterschied
                    : field == GainLossField::Label_aktWertKurs      ? form_.Label_aktWertKurs
                                                                     : form_.Label_BestNcachZukaufProzent;
    label->SetFontColor(colour == GainLossColour::Green ? clGreen : clRed);
}

// SPDX-License-Identifier: MIT
#include "window/Unit_Tarvanel.h"

#include <exception>

#include "shared/Colour.h"
#include "calc/NumberText.h"
#include "calc/RecalculationOutcome.h"

TForm_Tarvanel* Form_Tarvanel = nullptr;

TForm_Tarvanel::TForm_Tarvanel(TComponent* Owner) : TForm(Owner) {
    setupUi(this);
    // The maker's address ends the caption; it is a setting of the build.
    SetCaption(Caption() + DIZI_WEB_ADDRESS);
}

void TForm_Tarvanel::Edit_BestandStueckChange(TObject*) {
    Application->Guarded([this] {
        const FieldRecord before = Shown();
        const RecalculationOutcome outcome = Recalculated(before);
        ShowResults(before, outcome.shown);
        if (outcome.error) std::rethrow_exception(outcome.error);
    });
}

void TForm_Tarvanel::Edit_BestandStueckKeyPress(TObject*, char& Key) {
    Application->Guarded([&Key] {
        // Both the full stop and the comma stand for the decimal separator,
        // so a decimal can be typed whichever of the two the user's settings use.
        if (Key == '.' || Key == ',') Key = DecimalSeparator();
        const bool passes = Key == '\b' || Key == DecimalSeparator() || (Key >= '0' && Key <= '9');
        if (!passes) Key = 0;
    });
}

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

void TForm_Tarvanel::FormShow(TObject*) {
    Application->Guarded([this] {
#define DIZI_EMPTY(name) name->SetCaption("");
        DIZI_RESULT_FIELDS(DIZI_EMPTY)
#undef DIZI_EMPTY
    });
}

void TForm_Tarvanel::FormCreate(TObject*) {
    Application->Guarded([this] { Application->OnHint = [this](TObject* Sender) { ApplicationHint(Sender); }; });
}

void TForm_Tarvanel::ApplicationHint(TObject*) { StatusBar1->SetPanelText(0, Application->Hint); }

FieldRecord TForm_Tarvanel::Shown() const {
    FieldRecord shown;
    // Texts cross into the calculation as UTF-8, as typed or pasted.
#define DIZI_READ_TEXT(name) shown.name = name->Text();
    DIZI_INPUT_FIELDS(DIZI_READ_TEXT)
#undef DIZI_READ_TEXT
#define DIZI_READ_CAPTION(name) shown.name = name->Caption();
    DIZI_RESULT_FIELDS(DIZI_READ_CAPTION)
#undef DIZI_READ_CAPTION
#define DIZI_READ_COLOUR(name) shown.name##Colour = name->FontColor() == clRed ? GainLossColour::Red : GainLossColour::Green;
    DIZI_GAIN_LOSS_FIELDS(DIZI_READ_COLOUR)
#undef DIZI_READ_COLOUR
    return shown;
}

// Only what comes out different is written, so only that is repainted; the
// colours first, so that a caption never shows in the colour of a run before.
// The captions are compared with the record read before the run: nothing else
// writes them while a run is under way, so it holds what the labels still
// show, and no caption is read back from its label a second time.
void TForm_Tarvanel::ShowResults(const FieldRecord& before, const FieldRecord& after) {
#define DIZI_SHOW_COLOUR(name)                                                             \
    if (const TColor colour = after.name##Colour == GainLossColour::Red ? clRed : clGreen; \
        name->FontColor() != colour) {                                                     \
        name->SetFontColor(colour);                                                        \
    }
    DIZI_GAIN_LOSS_FIELDS(DIZI_SHOW_COLOUR)
#undef DIZI_SHOW_COLOUR
#define DIZI_SHOW_CAPTION(name) \
    if (after.name != before.name) name->SetCaption(after.name);
    DIZI_RESULT_FIELDS(DIZI_SHOW_CAPTION)
#undef DIZI_SHOW_CAPTION
}

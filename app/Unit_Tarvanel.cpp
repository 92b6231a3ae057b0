// SPDX-License-Identifier: MIT
#include "Unit_Tarvanel.h"

#include "qt/StandInFonts.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"
#include "qt/Application.h"
#include "qt/Colours.h"

TForm_Tarvanel* Form_Tarvanel = nullptr;

TForm_Tarvanel::TForm_Tarvanel(QWidget* Owner) : TForm(Owner) {
    {
        const StandInFonts standIns;
        setupUi(this);
    }
    // The maker's address ends the caption; it is a setting of the build.
    setWindowTitle(windowTitle() + QStringLiteral(DIZI_WEB_ADDRESS));
}

void TForm_Tarvanel::Edit_BestandStueckChange(QObject*) {
    Application->Guarded([this] { Recalculate(fields_); });
}

void TForm_Tarvanel::Edit_BestandStueckKeyPress(QObject*, char& Key) {
    Application->Guarded([&Key] {
        // Both the full stop and the comma stand for the decimal separator,
        // so a decimal can be typed whichever of the two the user's settings use.
        if (Key == '.' || Key == ',') Key = DecimalSeparator();
        const bool passes = Key == '\b' || Key == DecimalSeparator() || (Key >= '0' && Key <= '9');
        if (!passes) Key = 0;
    });
}

void TForm_Tarvanel::Edit_BestandStueckKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers) {
    Application->Guarded([&] {
        if (Key == TEdit::VK_RETURN) {
            if (Sender == Edit_BestandStueck) {
                Edit_BestandKaufkurs->setFocus();
            } else if (Sender == Edit_BestandKaufkurs) {
                Edit_aktKurs->setFocus();
            } else if (Sender == Edit_aktKurs) {
                Edit_Zukauf->setFocus();
            } else if (Sender == Edit_Zukauf) {
                Edit_BestandStueck->setFocus();
            }
        }
        // Every key-down is consumed: the keyboard never moves the caret,
        // deletes, reaches the clipboard or closes the window.
        Key = 0;
    });
}

void TForm_Tarvanel::FormShow(QObject*) {
    Application->Guarded([this] {
        for (TLabel* label : {Label_BestandAkteinwert, Label_aktWertUnterschied, Label_aktWertKurs, Label_aktWert,
                              Label_ZukaufWert, Label_AnzahlNachZukauf, Label_BestNcachZukaufProzent,
                              Label_WertnachZukauf, Label_NeuDurchschnittkurs}) {
            label->setText(QString());
        }
    });
}

void TForm_Tarvanel::FormCreate(QObject*) {
    Application->Guarded([this] { Application->OnHint = [this](QObject* Sender) { ApplicationHint(Sender); }; });
}

void TForm_Tarvanel::ApplicationHint(QObject*) { StatusBar1->setPanelText(0, Application->Hint); }

TEdit* TForm_Tarvanel::WindowFields::Edit(InputField field) const {
    switch (field) {
        case InputField::Edit_BestandStueck: return form_.Edit_BestandStueck;
        case InputField::Edit_BestandKaufkurs: return form_.Edit_BestandKaufkurs;
        case InputField::Edit_aktKurs: return form_.Edit_aktKurs;
        case InputField::Edit_Zukauf: break;
    }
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

std::string TForm_Tarvanel::WindowFields::InputText(InputField field) const {
    return Edit(field)->text().toStdString();  // UTF-8 bytes, as typed or pasted
}

std::string TForm_Tarvanel::WindowFields::Caption(ResultField field) const {
    return Label(field)->text().toStdString();
}

void TForm_Tarvanel::WindowFields::SetCaption(ResultField field, std::string_view caption) {
    Label(field)->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm_Tarvanel::WindowFields::SetColour(GainLossField field, GainLossColour colour) {
    TLabel* label = field == GainLossField::Label_aktWertUnterschied ? form_.Label_aktWertUnterschied
                    : field == GainLossField::Label_aktWertKurs      ? form_.Label_aktWertKurs
                                                                     : form_.Label_BestNcachZukaufProzent;
    label->setFontColor(colour == GainLossColour::Green ? clGreen : clRed);
}

// SPDX-License-Identifier: MIT
// The main window: four input fields, nine results, the status bar.
// Every control comes from the form description Unit_Tarvanel.ui, which also
// binds the five published handlers below by name.
#pragma once

#include "qt/Resources.h"  // the form description draws its pictures from here
#include "calc/Recalculation.h"
#include "qt/Form.h"
#include "ui_Unit_Tarvanel.h"

class TForm_Tarvanel : public TForm, public Ui::Form_Tarvanel {
    Q_OBJECT
public:
    explicit TForm_Tarvanel(QWidget* Owner);

    // The window's side of the recalculation: input texts, result captions
    // and gain/loss colours, reached through the controls.
    TarvanelFields& Fields() { return fields_; }

public slots:
    void Edit_BestandStueckChange(QObject* Sender);
    void Edit_BestandStueckKeyPress(QObject* Sender, char& Key);
    void FormShow(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Edit_BestandStueckKeyDown(QObject* Sender, quint16& Key, Qt::KeyboardModifiers Shift);

private:
    void ApplicationHint(QObject* Sender);

    class WindowFields final : public TarvanelFields {
    public:
        explicit WindowFields(TForm_Tarvanel& form) : form_(form) {}
        std::string InputText(InputField field) const override;
        std::string Caption(ResultField field) const override;
        void SetCaption(ResultField field, std::string_view caption) override;
        void SetColour(GainLossField field, GainLossColour colour) override;

    private:
        TEdit* Edit(InputField field) const;
        TLabel* Label(ResultField field) const;
        TForm_Tarvanel& form_;
    };
    WindowFields fields_{*this};
};

// The program's one main window; holds it already while it is being built.
extern TForm_Tarvanel* Form_Tarvanel;

// SPDX-License-Identifier: MIT
// The main window: four input fields, nine results, the status bar.
// Every control comes from the form description Unit_Tarvanel.ui, which also
// binds the five published handlers below by name.
//
// This class is the same in every program. "window/LayerControls.h" brings
// the platform layer's controls (app/qt/, app/win32/ or app/web/, whichever
// the build names). "ui_Unit_Tarvanel.h" is generated from the form
// description at build time, by uic for Qt and by scripts/ui-to-win32.py and
// scripts/ui-to-web.py for Win32 and the web; all declare the 47 components
// and a setupUi that builds them and binds the handlers.
#pragma once

#include "window/LayerControls.h"
#include "calc/FieldRecord.h"
#include "ui_Unit_Tarvanel.h"

class TForm_Tarvanel : public TForm, public Ui::Form_Tarvanel {
    Q_OBJECT
public:
    explicit TForm_Tarvanel(TComponent* Owner);

    // What the window shows: the input texts, result captions and
    // gain/loss colours.
    FieldRecord Shown() const;

public Q_SLOTS:
    void Edit_BestandStueckChange(TObject* Sender);
    void Edit_BestandStueckKeyPress(TObject* Sender, char& Key);
    void FormShow(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Edit_BestandStueckKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void ApplicationHint(TObject* Sender);
    // Changes the captions and colours that differ between what the window
    // showed before a run and what the run left.
    void ShowResults(const FieldRecord& before, const FieldRecord& after);
};

// The program's one main window; holds it already while it is being built.
extern TForm_Tarvanel* Form_Tarvanel;

// SPDX-License-Identifier: MIT
#include "web/Application.h"

#include "web/Page.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

TApplication* Application = nullptr;

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    // Runs while the global still points here, so code called during the form's destruction can
    // reach Application; a null form is fine.
    delete mainForm_;
    // A later TApplication may have taken over the global, and its pointer must stay.
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() { ReadDecimalSeparator(); }

void TApplication::ReadDecimalSeparator() {
    SetDecimalSeparator(DecimalSeparatorFromLocaleSymbol(Page::DecimalSymbol()));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    Page::SetTitle(Title);
    mainForm_->Show();
}

bool TApplication::DialogKey(const TControl* control, bool forward) {
    // Without a control the answer is false, so the key counts as no dialog key.
    return control != nullptr && control->Form()->SelectNext(control, forward);
}

void TApplication::ShowException(const Exception& error) {
    Page::ShowErrorBox(Title, ApplyFullStopRule(error.Message()));
}

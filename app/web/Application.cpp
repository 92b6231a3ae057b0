// SPDX-License-Identifier: MIT
#include "Application.h"

#include "Form.h"
#include "HintText.h"
#include "Page.h"
#include "calc/Errors.h"
#include "calc/NumberText.h"

TApplication* Application = nullptr;

TApplication::TApplication() { Application = this; }

TApplication::~TApplication() {
    delete mainForm_;
    if (Application == this) Application = nullptr;
}

void TApplication::Initialize() { ReadDecimalSeparator(); }

void TApplication::ReadDecimalSeparator() {
    SetDecimalSeparator(DecimalSeparatorFromLocaleSymbol(Page::DecimalSymbol()));
}

void TApplication::AdoptMainForm(TForm* form) {
    if (mainForm_ == nullptr) mainForm_ = form;
    form->DoCreate();
}

void TApplication::Run() {
    if (mainForm_ == nullptr) return;
    Page::SetTitle(Title);
    mainForm_->Show();
}

void TApplication::PointerOver(const TControl* control) {
    std::string hint;
    for (; control != nullptr; control = control->Parent()) {
        if (!control->Hint().empty()) {
            hint = control->Hint();
            break;
        }
    }
    hint = std::string(LongHintPart(hint));
    if (hint == Hint) return;
    Hint = std::move(hint);
    if (OnHint) Guarded([this] { OnHint(this); });
}

bool TApplication::DialogKey(const TControl* control, bool forward) {
    return control != nullptr && control->Form()->SelectNext(control, forward);
}

void TApplication::ShowException(const Exception& error) {
    Page::ShowErrorBox(Title, ApplyFullStopRule(error.Message()));
}

void TApplication::HandleException() noexcept {
    try {
        RouteCurrentException([this](const Exception& error) { ShowException(error); });
    } catch (...) {
        // Showing the error failed too (out of memory): nothing more to do.
    }
}

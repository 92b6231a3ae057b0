// SPDX-License-Identifier: MIT
#include "web/Control.h"

#include "web/Form.h"

TControl::TControl(TWinControl* parent, const TDesign& design, Page::Kind kind) : parent_(parent) {
    form_ = parent->Form();
    // Must follow the line above: with form_ still null, SetDesign would cast this control to a
    // TForm.
    SetDesign(design);
    element_ = Page::Create(kind, design);
    form_->Adopt(this);
}

void TControl::SetDesign(const TDesign& design) {
    name_ = design.name;
    hint_ = design.hint != nullptr ? design.hint : "";
    showHint_ = design.showHint;
    if (form_ == nullptr) form_ = static_cast<TForm*>(this);
}

bool TControl::ShowHint() const {
    // Negative means no setting of its own, so the parent is asked; without a parent it counts as
    // off.
    if (showHint_ >= 0 || parent_ == nullptr) return showHint_ > 0;
    return parent_->ShowHint();
}

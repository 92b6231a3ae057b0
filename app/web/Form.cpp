// SPDX-License-Identifier: MIT
#include "web/Form.h"

#include "shared/HintText.h"
#include "shared/TooltipTimings.h"
#include "web/Label.h"

// Keeps the window's side of the page: a table from element number to control, through which
// reported events find their target, and the tab order for moving the focus. LoadDesign must come
// first, since child controls need the window's element and form pointer. Loaded comes last, when
// the table holds the controls whose tooltips it sets.
TForm::TForm(TComponent*) {}

TForm::~TForm() = default;

void TForm::LoadDesign(const TDesign& design) {
    SetDesign(design);
    element_ = Page::Create(Page::Kind::Form, design);
    Adopt(this);
    SetCaption(design.caption != nullptr ? design.caption : "");
}

void TForm::Adopt(TControl* control) {
    const auto element = static_cast<std::size_t>(control->Element());
    // Numbers need not arrive without gaps: with 3 slots, element 5 grows the table to 6 and
    // leaves 3 and 4 null, which ControlOf returns as no control.
    if (byElement_.size() <= element) byElement_.resize(element + 1, nullptr);
    byElement_[element] = control;
}

TControl* TForm::ControlOf(int element) const {
    if (element < 0 || static_cast<std::size_t>(element) >= byElement_.size()) return nullptr;
    return byElement_[static_cast<std::size_t>(element)];
}

void TForm::Refit() {
    for (TControl* control : byElement_) {
        if (auto* label = dynamic_cast<TLabel*>(control)) label->Refit();
    }
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> order) {
    tabOrder_.assign(order.begin(), order.end());
    std::vector<int> elements;
    for (const TWinControl* control : tabOrder_) elements.push_back(control->Element());
    Page::SetTabOrder(elements.data(), static_cast<int>(elements.size()));
}

void TForm::Loaded() {
    for (const TControl* control : byElement_) {
        if (control == nullptr || control->Hint().empty()) continue;
        const std::string_view hint = control->Hint();
        // A screen reader names a control with a hint (a field, a result)
        // by its short part and reads a long part, where it has one, after it.
        Page::SetAccessibleName(control->Element(), ShortHintPart(hint),
                                LongHintPart(hint) == ShortHintPart(hint) ? std::string_view() : LongHintPart(hint));
        if (control->ShowHint()) {
            Page::SetTooltip(control->Element(), ShortHintPart(hint), kTooltipShowMs, kTooltipHideMs);
        }
    }
}

void TForm::SetCaption(std::string_view caption) {
    caption_ = caption;
    Page::SetCaption(element_, caption_);
}

void TForm::Show() {
    if (!ShowingFirstTime()) return;
    Page::Show(element_);
    for (TControl* control : byElement_) {
        if (auto* label = dynamic_cast<TLabel*>(control)) label->Shown();
    }
    if (!tabOrder_.empty()) Page::Focus(tabOrder_.front()->Element(), true);
}

bool TForm::SelectNext(const TControl* from, bool forward) {
    const TWinControl* next = NextInTabOrder(from, forward);
    if (next == nullptr) return false;
    Page::Focus(next->Element(), true);
    return true;
}

// SPDX-License-Identifier: MIT
// A top-level window built from a form description, as an element of the
// page.
//
// The generated setupUi (scripts/ui-to-web.py) gives it its design
// (LoadDesign), creates its components (Create), their tab order
// (SetTabOrder) and finishes with Loaded, which adds the tooltips. The
// window raises OnCreate once it is fully constructed and OnShow before it
// first takes input (the page shows it, centred, from its start).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/BasicForm.h"
#include "web/Control.h"

class TForm : public TWinControl, public BasicForm<TForm, TWinControl> {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // -- Building, for the generated setupUi --
    void LoadDesign(const TDesign& design);
    void SetTabOrder(std::initializer_list<TWinControl*> order);
    void Loaded();

    // Every control with an element tells the window, which finds it by
    // its element when the page reports an event.
    void Adopt(TControl* control);
    TControl* ControlOf(int element) const;
    // The labels choose anew what they draw: the page's layout changed.
    void Refit();

    // UTF-8.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // The first time, OnShow runs before the window takes input; the focus then
    // goes to the first field in tab order.
    void Show();

    // Tab and Shift+Tab: the focus to the next or previous field in tab
    // order from `from`, wrapping around. False when `from` is none of them.
    bool SelectNext(const TControl* from, bool forward);

private:
    std::vector<TControl*> byElement_;
    std::string caption_;
};

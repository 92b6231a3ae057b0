// SPDX-License-Identifier: MIT
// A top-level window built from a form description, as an element of the
// page.
//
// The generated setupUi (scripts/ui-to-web.py) gives it its design
// (LoadDesign), creates its components (Create), their tab order
// (SetTabOrder) and finishes with Loaded, which adds the tooltips. The
// window raises OnCreate once it is fully constructed and OnShow before it
// first becomes visible, centred on the page.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Control.h"

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // -- Building, for the generated setupUi --
    void LoadDesign(const TDesign& design);
    template <class Control>
    Control* Create(TWinControl* parent, const TDesign& design) {
        auto control = std::make_unique<Control>(parent, design);
        Control* created = control.get();
        components_.push_back(std::move(control));
        return created;
    }
    void SetTabOrder(std::initializer_list<TWinControl*> order);
    void Loaded();

    // Every control with an element tells the window, which finds it by
    // its element when the page reports an event.
    void Adopt(TControl* control);
    TControl* ControlOf(int element) const;

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnShow;
    // Raised by the application once the window is completely constructed.
    void DoCreate();

    // UTF-8.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);

    // The first time, OnShow runs before the window appears; the focus then
    // goes to the first field in tab order.
    void Show();

    // Tab and Shift+Tab: the focus to the next or previous field in tab
    // order from `from`, wrapping around. False when `from` is none of them.
    bool SelectNext(const TControl* from, bool forward);

private:
    std::vector<std::unique_ptr<TObject>> components_;
    std::vector<TControl*> byElement_;
    std::vector<TWinControl*> tabOrder_;
    std::string caption_;
    bool shown_ = false;
};

// SPDX-License-Identifier: MIT
// What a top-level window of the Win32 and the web layer does alike: it owns
// the components the generated setupUi creates (Create), keeps the input
// fields' tab order, raises OnCreate once it is fully constructed and
// OnShow before it first becomes visible. The layer's window (TForm) derives
// from it, naming itself and its class of controls that take the focus.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "base/HandlerTypes.h"

template <class Form, class WinControl>
class BasicForm {
public:
    // -- Building, for the generated setupUi --
    template <class Control, class Design>
    Control* Create(WinControl* parent, const Design& design) {
        auto control = std::make_unique<Control>(parent, design);
        Control* created = control.get();
        components_.push_back(std::move(control));
        return created;
    }

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnShow;
    // Raised by the application once the window is completely constructed.
    void DoCreate() {
        if (OnCreate) OnCreate(static_cast<Form*>(this));
    }

protected:
    // Runs OnShow the first time the window is about to be shown; true then.
    bool ShowingFirstTime() {
        if (shown_) return false;
        shown_ = true;
        if (OnShow) OnShow(static_cast<Form*>(this));
        return true;
    }

    // Tab and Shift+Tab: the field after or before `from` in tab order,
    // wrapping around; null where `from` is none of them.
    template <class Control>
    WinControl* NextInTabOrder(const Control* from, bool forward) const {
        const auto current = std::find(tabOrder_.begin(), tabOrder_.end(), from);
        if (current == tabOrder_.end()) return nullptr;
        const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
        const std::ptrdiff_t index = current - tabOrder_.begin();
        return tabOrder_[static_cast<std::size_t>((index + (forward ? 1 : count - 1)) % count)];
    }

    // In creation order; the window's code reaches them through the
    // generated members.
    std::vector<std::unique_ptr<TObject>> components_;
    std::vector<WinControl*> tabOrder_;

private:
    bool shown_ = false;
};

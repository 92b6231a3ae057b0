// SPDX-License-Identifier: MIT
// The base of every component of the window.
//
// A TControl has a name, an element on the page (made from its design), a
// hint and a hint switch. Windowed controls (TWinControl: the window, the
// header panel, the input fields, the status bar) are those that hold other
// elements or take the focus; the others (labels, bevels, the image) are
// TGraphicControls. The page finds the control under the pointer by its
// element; the application works out its hint from there.
#pragma once

#include <string>

#include "web/Design.h"
#include "web/Page.h"
#include "base/HandlerTypes.h"

class TForm;
class TWinControl;

class TControl : public TObject {
public:
    TControl(TWinControl* parent, const TDesign& design, Page::Kind kind);

    const std::string& Name() const { return name_; }
    TWinControl* Parent() const { return parent_; }
    // The window the control belongs to; the window itself for a TForm.
    TForm* Form() const { return form_; }
    // The number the page knows the control's element by.
    int Element() const { return element_; }

    // UTF-8, as the window code reads it.
    const std::string& Hint() const { return hint_; }
    // Whether the hint shows as a tooltip: the control's own setting, or
    // its parent's where it has none.
    bool ShowHint() const;

protected:
    // For the window, which has no parent and makes its element itself.
    TControl() = default;
    void SetDesign(const TDesign& design);

    int element_ = -1;

private:
    TWinControl* parent_ = nullptr;
    TForm* form_ = nullptr;
    std::string name_;
    std::string hint_;
    int showHint_ = -1;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
};

// A control that only shows something.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
};

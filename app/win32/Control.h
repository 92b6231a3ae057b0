// SPDX-License-Identifier: MIT
// The base of every component of the window.
//
// A TControl has a name, a place in its parent's client area (scaled from
// the design), a font (its own or its parent's), a hint and a hint switch.
// Windowed controls (TWinControl: the window, the header panel, the input
// fields, the status bar) have a system window of their own. The others
// (labels, bevels, the image) are drawn by their windowed parent, which
// also finds them under the mouse pointer for the status-bar hint.
#pragma once

#include <string>
#include <vector>

#include "Design.h"
#include "Types.h"

class TForm;
class TWinControl;

class TControl : public TObject {
public:
    TControl(TWinControl* parent, const TDesign& design);

    const std::string& Name() const { return name_; }
    TWinControl* Parent() const { return parent_; }
    // The window the control belongs to; the window itself for a TForm.
    TForm* Form() const { return form_; }

    // Left, top, right and bottom in the parent's client area, in pixels
    // of this screen.
    const RECT& BoundsRect() const { return bounds_; }

    // UTF-8, as the window code reads it.
    const std::string& Hint() const { return hint_; }
    // Whether the hint shows as a tooltip: the control's own setting, or
    // its parent's where it has none.
    bool ShowHint() const;

    // The control's own font, or its parent's.
    HFONT Font() const;

    // Graphic controls draw themselves on their parent's device context.
    virtual void Paint(HDC) {}

protected:
    void SetBounds(const RECT& bounds) { bounds_ = bounds; }
    void SetDesignFont(const TFontDesign& font);
    // Makes the control's area be drawn again.
    virtual void Invalidate();

private:
    TWinControl* parent_;
    TForm* form_;
    std::string name_;
    RECT bounds_{};
    std::string hint_;
    int showHint_;
    HFONT font_ = nullptr;  // owned by the window's font cache
    friend class TForm;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    // The control a system window of this program stands for, or null.
    static TWinControl* FromHandle(HWND handle);

    // The graphic control whose bounds hold `clientPoint`, topmost first.
    TControl* GraphicChildAt(POINT clientPoint) const;

    void SetFocus();

    // A notification the control's system window sent its parent
    // (WM_COMMAND), passed back to the control.
    virtual void Notified(WORD) {}

protected:
    // Ties the system window to this control.
    void Attach(HWND handle);
    void Invalidate() override;
    void PaintGraphicChildren(HDC dc) const;

private:
    HWND handle_ = nullptr;
    std::vector<TControl*> graphicChildren_;  // in creation order, painted so
    friend class TGraphicControl;
};

// A control without a system window of its own.
class TGraphicControl : public TControl {
public:
    TGraphicControl(TWinControl* parent, const TDesign& design);
};

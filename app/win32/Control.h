// SPDX-License-Identifier: MIT
// The base of every component of the window.
//
// A TControl has a name, a place in its parent's client area (scaled from
// the design), a font (its own or its parent's), a hint and a hint switch.
// Windowed controls (TWinControl: the window, the header panel, the input
// fields, the status bar) have a system window of their own. The others
// (labels, bevels, the image) are drawn by their windowed parent, which
// also finds them under the mouse pointer for the status-bar hint.
//
// A control knows nothing of the window it is on nor of the application:
// what it needs of them (the screen's scale, its font, the focus bookkeeping,
// the error display) it asks its host, which the window implements.
#pragma once

#include <string>
#include <vector>

#include "win32/Design.h"
#include "shared/GuardedHandlers.h"
#include "win32/Types.h"

class TWinControl;

// What a control asks of the window it is on.
class TControlHost : public GuardedHandlers<TControlHost> {
public:
    // Design pixels (at 96 dots per inch) in pixels of this screen.
    virtual int Scale(int designPixels) const = 0;
    RECT ScaleRect(int left, int top, int width, int height) const {
        const int l = Scale(left);
        const int t = Scale(top);
        return RECT{l, t, l + Scale(width), t + Scale(height)};
    }
    // The font of a design, made for this screen; the host keeps it.
    virtual HFONT FontFor(const TFontDesign& font) = 0;
    // Told by a field that it got the focus; true when it is entered anew
    // (from another control or on first activation) rather than getting
    // the focus back when the window is activated again.
    virtual bool Entered(TWinControl* control) = 0;
    // Call from inside a catch block: shows the error in flight. Guarded
    // (GuardedHandlers.h) calls it for every control's window procedure.
    virtual void HandleException() noexcept = 0;

protected:
    ~TControlHost() = default;
};

class TControl : public TObject {
public:
    TControl(TWinControl* parent, const TDesign& design);

    const std::string& Name() const { return name_; }
    TWinControl* Parent() const { return parent_; }
    // What the control is on: its parent's host; the window for itself.
    TControlHost& Host() const { return *host_; }

    // Left, top, right and bottom in the parent's client area, in pixels
    // of this screen.
    const RECT& BoundsRect() const { return bounds_; }

    // UTF-8, as the window code reads it.
    const std::string& Hint() const { return hint_; }
    // Whether the hint shows as a tooltip: the control's own setting, or
    // its parent's where it has none.
    bool ShowHint() const;
    // What the control's tooltip says, UTF-8: its hint's short part.
    virtual std::string TooltipText() const;

    // The control's own font, or its parent's.
    HFONT Font() const;

    // Graphic controls draw themselves on their parent's device context.
    virtual void Paint(HDC) {}

protected:
    // For the window, which has no parent and is its own host.
    explicit TControl(TControlHost& host) : host_(&host), showHint_(-1) {}
    void SetBounds(const RECT& bounds) { bounds_ = bounds; }
    // The window's own design, as it loads it.
    void SetDesign(const TDesign& design);
    // Makes the control's area be drawn again.
    virtual void Invalidate();

private:
    TWinControl* parent_ = nullptr;
    TControlHost* host_;
    std::string name_;
    RECT bounds_{};
    std::string hint_;
    int showHint_;
    HFONT font_ = nullptr;  // owned by the host's font cache
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    // The control a system window of this program stands for, or null.
    static TWinControl* FromHandle(HWND handle);

    // The graphic controls on this one, in creation order.
    const std::vector<TControl*>& GraphicChildren() const { return graphicChildren_; }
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

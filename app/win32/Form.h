// SPDX-License-Identifier: MIT
// A top-level window built from a form description.
//
// The generated setupUi (scripts/ui-to-win32.py) gives it its design
// (LoadDesign), creates its components (Create), their tab order
// (SetTabOrder) and finishes with Loaded. The tooltips come once the window
// is on the screen (Settled): nobody can point at a control before, and the
// window appears sooner without them. The window has a fixed frame with
// only the system menu and a close button, is owned by its owner's window
// (so it has no task-bar entry of its own), raises OnCreate once it is
// fully constructed and OnShow before it first becomes visible, and is
// placed in the middle of the desktop as it first appears.
//
// Scaling: the design is laid out at 96 dots per inch. On a screen of
// another resolution every position and size is scaled by the ratio of the
// window font's text height at that resolution to its height at 96, and
// the fonts are made for that resolution.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/BasicForm.h"
#include "win32/Control.h"

// What a window asks of the application that runs it, so that it depends on
// the application no more than a control depends on the window.
class TFormOwner {
public:
    // The window that owns this one: it carries the task-bar entry.
    virtual HWND Handle() const = 0;
    // Call from inside a catch block: shows the error in flight.
    virtual void HandleException() noexcept = 0;
    // The main window was closed: the program ends.
    virtual void Terminate() = 0;

protected:
    ~TFormOwner() = default;
};

// The host comes first among the bases: the controls' constructors take it
// while the window is being built.
class TForm : public TControlHost, public TWinControl, public BasicForm<TForm, TWinControl> {
public:
    // `Owner` is the application (a TFormOwner) or none.
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // -- Building, for the generated setupUi --
    void LoadDesign(const TDesign& design);
    void SetTabOrder(std::initializer_list<TWinControl*> order);
    void Loaded() {}

    // -- The controls' host --
    int Scale(int designPixels) const override;
    HFONT FontFor(const TFontDesign& font) override;
    bool Entered(TWinControl* control) override;
    void HandleException() noexcept override;

    // UTF-8.
    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // Shows the window with a show command; the first time, OnShow runs and
    // the window is placed in the middle of the desktop before it appears.
    void Show(int showCommand);

    // Called by the application whenever its queue runs empty, so first
    // once the window is painted: the first call adds the tooltips.
    void Settled();

    // Tab and Shift+Tab: the focus to the next or previous field in tab
    // order, wrapping around. False when the focus is on no field of ours.
    bool SelectNext(bool forward);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool active);
    void FocusField();
    void ColoursChanged();
    POINT DesktopCentrePlace() const;
    void AddTooltip(HWND tooltip, const TControl& control);
    // TTN_GETDISPINFOW for a tooltip of ours: answers it, true.
    bool TooltipTextAsked(NMHDR* header);

    struct Font {
        std::wstring family;
        int height;
        bool bold;
        HFONT handle;
    };
    TFormOwner* owner_;
    std::vector<Font> fonts_;
    TWinControl* activeControl_ = nullptr;
    HWND focusWhileInactive_ = nullptr;
    int pixelsPerInch_ = 96;
    int scaleNumerator_ = 1;
    int scaleDenominator_ = 1;
    bool settled_ = false;
    std::wstring tooltipText_;  // the text a tooltip last asked for
};

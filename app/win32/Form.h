// SPDX-License-Identifier: MIT
// A top-level window built from a form description.
//
// The generated setupUi (scripts/ui-to-win32.py) gives it its design
// (LoadDesign), creates its components (Create), their tab order
// (SetTabOrder) and finishes with Loaded, which adds the tooltips. The
// window has a fixed frame with only the system menu and a close button, is
// owned by the application's window (so it has no task-bar entry of its
// own), raises OnCreate once it is fully constructed and OnShow before it
// first becomes visible, and is then placed in the middle of the desktop.
//
// Scaling: the design is laid out at 96 dots per inch. On a screen of
// another resolution every position and size is scaled by the ratio of the
// window font's text height at that resolution to its height at 96, and
// the fonts are made for that resolution.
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

    // -- Scaling, for the components --
    int Scale(int designPixels) const;
    RECT ScaleRect(int left, int top, int width, int height) const;
    // The font of a design, made for this screen; the window keeps it.
    HFONT FontFor(const TFontDesign& font);

    std::function<void(TObject* Sender)> OnCreate;
    std::function<void(TObject* Sender)> OnShow;
    // Raised by the application once the window is completely constructed.
    void DoCreate();

    // UTF-8.
    std::string Caption() const;
    void SetCaption(std::string_view caption);

    // Shows the window with a show command; the first time, OnShow runs and
    // the window is placed in the middle of the desktop before it appears.
    void Show(int showCommand);

    // Tab and Shift+Tab: the focus to the next or previous field in tab
    // order, wrapping around. False when the focus is on no field of ours.
    bool SelectNext(bool forward);
    // Told by a field that it got the focus; true when it is entered anew
    // (from another control or on first activation) rather than getting
    // the focus back when the window is activated again.
    bool Entered(TWinControl* control);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Activated(bool active);
    void FocusField();
    void ColoursChanged();
    void PlaceInDesktopCentre();
    void AddTooltip(HWND tooltip, const TControl& control);

    struct Font {
        std::wstring family;
        int height;
        bool bold;
        HFONT handle;
    };
    std::vector<Font> fonts_;
    std::vector<std::unique_ptr<TControl>> components_;
    std::vector<TWinControl*> tabOrder_;
    TWinControl* activeControl_ = nullptr;
    HWND focusWhileInactive_ = nullptr;
    int pixelsPerInch_ = 96;
    int scaleNumerator_ = 1;
    int scaleDenominator_ = 1;
    bool shown_ = false;
};

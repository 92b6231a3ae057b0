// SPDX-License-Identifier: MIT
// The layer's one door to the page: each function here is a call into the
// page's script (page.js, object Page), which changes the elements.
// Controls are known to the page by the number Create gave them.
#pragma once

#include <string>
#include <string_view>

#include "shared/Colour.h"
#include "web/Design.h"

namespace Page {

// The kinds of element the page makes, by the control class they stand for.
enum class Kind { Form, Panel, Label, Edit, Bevel, Image, StatusBar };

// Takes over the element of a control, which the page holds from its start
// (made from the same form description, by the control's name), with the
// caption of its design, and returns its number.
int Create(Kind kind, const TDesign& design);

void SetText(int element, std::string_view text);
void SetPanelText(int element, int panel, std::string_view text);
void SetFontColour(int element, TColor colour);
// A fixed label's width, its font's size, and the width a text takes in its
// font at `scale` times that size, ink included: CSS pixels, as the page lays
// the label out whatever its zoom.
double LabelWidth(int element);
double FontSize(int element);
double TextWidth(int element, std::string_view text, double scale);
// What a fixed label draws: its own text where `whole`, else `text` at
// `scale` times its font size, over its text, which still holds the caption.
void SetDrawnText(int element, bool whole, std::string_view text, double scale);
// What a screen reader calls a control, and the longer description it
// may read after the name (none where empty).
void SetAccessibleName(int element, std::string_view name, std::string_view description);
// The window's caption: what a screen reader calls the window.
void SetCaption(int element, std::string_view caption);
// The tab's title, which stands for the program's task-bar entry.
void SetTitle(std::string_view title);

// The text of an input field, exactly as it stands.
std::string InputText(int element);
// The most characters an input field holds; a longer paste is cut.
void SetMaxLength(int element, int length);
// Gives an input field the focus; `selectAll` selects its whole text, as a
// field entered other than by a click does.
void Focus(int element, bool selectAll);

// The window's tab order, first to last.
void SetTabOrder(const int* elements, int count);
// The tooltip of a control and the platform's hint timings.
void SetTooltip(int element, std::string_view text, int showMs, int hideMs);
// The window, on the page from its start, takes the user's input from now on.
void Show(int element);

// The decimal symbol of the browser's language ("," for German, "." for
// English), empty where the browser gives none.
std::string DecimalSymbol();

// The modal error box over the window: caption, error icon, message, OK.
void ShowErrorBox(std::string_view caption, std::string_view message);

}  // namespace Page

// SPDX-License-Identifier: MIT
// Hint texts of controls, kept as the dynamic properties "hint" and
// "showHint" that the form description sets. A hint may hold a short part
// for the tooltip and a long part for the status bar: "short|long".
#pragma once

#include <QString>

#include "shared/TooltipTimings.h"

class QWidget;

inline constexpr const char* kHintProperty = "hint";
inline constexpr const char* kShowHintProperty = "showHint";

// The hint of the widget or, where it has none, of its nearest parent that
// has one; empty for no widget.
QString HintTextAt(const QWidget* widget);

// "short|long" -> "long"; a text without "|" is both parts.
QString LongHintPart(const QString& hint);
QString ShortHintPart(const QString& hint);

// Whether the widget shows its hint as a tooltip: its own showHint where it
// sets one, otherwise that of its parent, up to the window.
bool ShowsTooltip(const QWidget* widget);

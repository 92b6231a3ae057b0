// SPDX-License-Identifier: MIT
// The desktop's style with the classic tooltip timings: a tooltip shows after
// the pointer rests 500 ms, and at once when it moves straight on to another
// control while a tooltip is up.
#pragma once

#include <QProxyStyle>

#include "qt/Hints.h"

class TooltipTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return kTooltipShowMs;
        if (hint == SH_ToolTip_FallAsleepDelay) return kTooltipHideMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// SPDX-License-Identifier: MIT
// The tooltip timings of the platform's hint display, as the window was
// made with them: a tooltip shows when the pointer has rested 500 ms, hides
// after 2500 ms, and shows at once when the pointer moves on from one shown
// tooltip to the next control that has one.
#pragma once

inline constexpr int kTooltipShowMs = 500;
inline constexpr int kTooltipHideMs = 2500;
inline constexpr int kTooltipReshowMs = 0;

// SPDX-License-Identifier: MIT
// Keeps a fixed-size window from staying maximised. It has no maximise
// button, but a window manager may still maximise it (Weston does on a
// double click on the title of an X11 window, through XWayland), and
// on Wayland Qt draws the title bar itself, with a maximise button that the
// window's hints cannot take away.
//
// A maximised window is asked back to its normal state at once, and one
// that the window manager made larger without a word (Weston does that to
// X11 windows) takes its own size back. On Wayland
// more is needed: a compositor that maximises a window requires it to take
// the size it names, and a fixed-size window cannot; Weston then ends the
// connection with a protocol error, which ends the program. So there the
// size limits are lifted as soon as a maximise is requested, and set again
// once the window is back in its normal state.
#pragma once

class QWidget;

// Call once the window has its platform window (from its first show event
// on); a second call for the same window does nothing.
void KeepFromMaximising(QWidget* window);

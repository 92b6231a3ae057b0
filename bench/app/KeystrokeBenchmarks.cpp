// SPDX-License-Identifier: MIT
// One keystroke into a field of the real window, from the key event to the
// moment its effects are in place.
//
// A keystroke is a full key click (press and release, with the shortcut
// override that comes first, as QTest delivers it). One iteration types a
// digit and then Backspace, so the field ends as it began; items are
// keystrokes.
//
//   Keystroke        ends when sendEvent returns: the whole recalculation
//                    runs inside the key event, so by then all nine
//                    captions hold their new texts.
//   Keystroke+paint  also processes the events that the keystroke posted
//                    (layout, repaint, the flush of the window's pixels) as
//                    the event loop would before the next key, and on X11
//                    waits until the X server has taken the pixels (one
//                    round trip): the results are on the screen.
//
// Run on the offscreen platform for the CPU a keystroke costs, and on the
// X server (QT_QPA_PLATFORM=xcb) for the time until the user sees it.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>

#include <benchmark/benchmark.h>

#include "TypingTargets.h"

namespace {

// Returns once the X server has handled every request sent so far, the
// window's new pixels included; nothing to wait for on other platforms.
void WaitForTheDisplayServer() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void TypeDigitThenBackspace(benchmark::State& state, bool paint) {
    Focus(OurField);
    for (auto _ : state) {
        QTest::keyClick(OurField.field, Qt::Key_0);
        if (paint) {
            QApplication::processEvents();
            WaitForTheDisplayServer();
        }
        QTest::keyClick(OurField.field, Qt::Key_Backspace);
        if (paint) {
            QApplication::processEvents();
            WaitForTheDisplayServer();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void Keystroke(benchmark::State& state) { TypeDigitThenBackspace(state, false); }
void KeystrokePaint(benchmark::State& state) { TypeDigitThenBackspace(state, true); }

}  // namespace

BENCHMARK(Keystroke)->Name("Keystroke");
// Wall-clock time as well as CPU: on the X server the user waits for both.
BENCHMARK(KeystrokePaint)->Name("Keystroke+paint")->MeasureProcessCPUTime()->UseRealTime();

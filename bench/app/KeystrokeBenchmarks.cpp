// SPDX-License-Identifier: MIT
// One keystroke into a field, from the key event to the moment its effects
// are in place, beside the same keystroke into a bare QLineEdit.
//
// A keystroke is a full key click (press and release, with the shortcut
// override that comes first, as QTest delivers it). One iteration types a
// digit and then Backspace, so the field ends as it began; items are
// keystrokes.
//
//   Keystroke/...        ends when sendEvent returns. In our window the
//                        whole recalculation runs inside the key event, so
//                        by then all nine captions hold their new texts.
//   Keystroke+paint/...  also processes the events that the keystroke
//                        posted (layout, repaint into the backing store), as
//                        the event loop would before the next key.
//
// Each benchmark types into a field that has the focus in the active window,
// as a person does; the two fields have the same size, font and palette.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

#include "TypingTargets.h"

namespace {

void TypeDigitThenBackspace(benchmark::State& state, const TypingTarget& target, bool paint) {
    Focus(target);
    for (auto _ : state) {
        QTest::keyClick(target.field, Qt::Key_0);
        if (paint) QApplication::processEvents();
        QTest::keyClick(target.field, Qt::Key_Backspace);
        if (paint) QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void KeystrokeOurs(benchmark::State& state) { TypeDigitThenBackspace(state, OurField, false); }
void KeystrokeBare(benchmark::State& state) { TypeDigitThenBackspace(state, BareField, false); }
void KeystrokePaintOurs(benchmark::State& state) { TypeDigitThenBackspace(state, OurField, true); }
void KeystrokePaintBare(benchmark::State& state) { TypeDigitThenBackspace(state, BareField, true); }

}  // namespace

BENCHMARK(KeystrokeOurs)->Name("Keystroke/ours");
BENCHMARK(KeystrokeBare)->Name("Keystroke/QLineEdit");
BENCHMARK(KeystrokePaintOurs)->Name("Keystroke+paint/ours");
BENCHMARK(KeystrokePaintBare)->Name("Keystroke+paint/QLineEdit");

// SPDX-License-Identifier: MIT
// Builds the real main window, as the program's start-up does, on Qt's
// offscreen platform or on the one QT_QPA_PLATFORM names (xcb for the X
// server); types the figures of the worked example; and only when one
// keystroke is shown to update all nine results runs the keystroke
// benchmarks.
#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <iostream>

#include <benchmark/benchmark.h>

#include "ProgramWindowProbe.h"
#include "TypingTargets.h"
#include "window/Unit_Tarvanel.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"
#include "qt/Resources.h"

TypingTarget OurField;

namespace {

bool Expect(bool holds, const char* what) {
    if (!holds) std::cerr << "keystroke_benchmarks: " << what << '\n';
    return holds;
}

QString FieldText(const TypingTarget& target) { return target.field->text(); }

bool AllResultsFilled() {
    const FieldRecord shown = Form_Tarvanel->Shown();
    for (int i = 0; i < kResultFieldCount; ++i) {
        if (shown.Caption(static_cast<ResultField>(i)).empty()) return false;
    }
    return true;
}

// The value of the shares bought now (8 x shares to buy) tells which of the
// two inputs the nine results belong to.
bool ResultsFor(const char* zukauf, const char* zukaufWert) {
    return FieldText(OurField) == QLatin1String(zukauf) && AllResultsFilled() &&
           Form_Tarvanel->Label_ZukaufWert->Caption() == zukaufWert;
}

bool KeystrokesDoTheirWork() {
    bool ok = Expect(ResultsFor("5", "40"), "the worked example's fields were not typed as expected");
    Focus(OurField);
    QTest::keyClick(OurField.field, Qt::Key_0);
    ok &= Expect(ResultsFor("50", "400"), "a digit did not recalculate all nine results");
    QTest::keyClick(OurField.field, Qt::Key_Backspace);
    ok &= Expect(ResultsFor("5", "40"), "Backspace did not recalculate all nine results");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt gets only the platform; the benchmark library gets our arguments.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    char* qtArgv[] = {argv[0], nullptr};
    int qtArgc = 1;
    GuardedQApplication qt(qtArgc, qtArgv);

    LoadProgramResources();
    TApplication application(qt);
    OpenMainWindow(application, "keystroke_benchmarks");
    TEdit* ours = Form_Tarvanel->Edit_Zukauf;
    QApplication::processEvents();

    QTest::keyClicks(Form_Tarvanel->Edit_BestandStueck, QStringLiteral("100"));
    QTest::keyClicks(Form_Tarvanel->Edit_BestandKaufkurs, QStringLiteral("10"));
    QTest::keyClicks(Form_Tarvanel->Edit_aktKurs, QStringLiteral("8"));
    QTest::keyClicks(Form_Tarvanel->Edit_Zukauf, QStringLiteral("5"));
    QApplication::processEvents();
    OurField = {ours, Form_Tarvanel};
    if (!KeystrokesDoTheirWork()) {
        std::cerr << "keystroke_benchmarks: the keystrokes do not do their work; nothing measured\n";
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: MIT
// Builds the real main window on Qt's offscreen platform, as the program's
// start-up does, and a bare QLineEdit beside it in a window of its own, with
// the same size, font and palette as our field; types the figures of the
// worked example; and only when one keystroke is shown to update all nine
// results (and the bare field) runs the keystroke benchmarks.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <iostream>

#include <benchmark/benchmark.h>

#include "ProgramWindowProbe.h"
#include "TypingTargets.h"
#include "window/Unit_Tarvanel.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"
#include "qt/Resources.h"

TypingTarget OurField;
TypingTarget BareField;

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
    Focus(BareField);
    QTest::keyClick(BareField.field, Qt::Key_0);
    ok &= Expect(FieldText(BareField) == QLatin1String("50"), "the bare field did not take the digit");
    QTest::keyClick(BareField.field, Qt::Key_Backspace);
    ok &= Expect(FieldText(BareField) == QLatin1String("5"), "the bare field did not take Backspace");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt gets only the platform; the benchmark library gets our arguments.
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, platform, nullptr};
    int qtArgc = 3;
    GuardedQApplication qt(qtArgc, qtArgv);

    LoadProgramResources();
    TApplication application(qt);
    OpenMainWindow(application, "keystroke_benchmarks");
    TEdit* ours = Form_Tarvanel->Edit_Zukauf;

    // The same pixels to fill and the same text to shape as in our field,
    // and the same parent beneath, which a line edit does not cover.
    QWidget bareWindow;
    bareWindow.setFixedSize(Form_Tarvanel->size());
    bareWindow.setPalette(Form_Tarvanel->palette());
    bareWindow.setFont(Form_Tarvanel->font());
    QLineEdit bare(&bareWindow);
    bare.setGeometry(ours->geometry());
    bare.setFont(ours->font());
    bareWindow.show();
    QApplication::processEvents();

    QTest::keyClicks(Form_Tarvanel->Edit_BestandStueck, QStringLiteral("100"));
    QTest::keyClicks(Form_Tarvanel->Edit_BestandKaufkurs, QStringLiteral("10"));
    QTest::keyClicks(Form_Tarvanel->Edit_aktKurs, QStringLiteral("8"));
    QTest::keyClicks(Form_Tarvanel->Edit_Zukauf, QStringLiteral("5"));
    QTest::keyClicks(&bare, QStringLiteral("5"));
    QApplication::processEvents();
    OurField = {ours, Form_Tarvanel};
    BareField = {&bare, &bareWindow};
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

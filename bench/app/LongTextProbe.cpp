// SPDX-License-Identifier: MIT
// How long an input field takes with a long text in it: the paste of a text
// of each given length through the field's context-menu paste, and then one
// keystroke at its end, each with the repaint that follows, in the real
// window (recalculation included) and in a bare QLineEdit. The figures
// choose the fields' length limit; a benchmark, not a test.
//
//   long_text_probe [lengths...]    wall-clock ms, median of 7 runs
//
// The text is zeros and a final 5, so that the recalculation converts it
// without an error at any length.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

#include "ProgramWindowProbe.h"
#include "window/Unit_Tarvanel.h"
#include "qt/Application.h"
#include "qt/GuardedQApplication.h"
#include "qt/Resources.h"

namespace {

constexpr int kRuns = 7;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Step>
double Milliseconds(Step step) {
    QElapsedTimer clock;
    clock.start();
    step();
    QApplication::processEvents();  // layout and repaint, as before the next key
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

struct Figures {
    double paste;
    double keystroke;
};

// `paste` pastes the clipboard over the whole text of `field`.
template <class Paste>
Figures Measure(QLineEdit* field, int length, Paste paste) {
    field->setMaxLength(length);
    QApplication::clipboard()->setText(QString(length - 1, QLatin1Char('0')) + QLatin1Char('5'));
    std::vector<double> pastes;
    std::vector<double> keystrokes;
    for (int run = 0; run < kRuns; ++run) {
        field->setText(QStringLiteral("1"));
        field->selectAll();
        QApplication::processEvents();
        pastes.push_back(Milliseconds([&] { paste(); }));
        field->end(false);
        keystrokes.push_back(Milliseconds([&] { QTest::keyClick(field, Qt::Key_Backspace); }));
        keystrokes.push_back(Milliseconds([&] { QTest::keyClick(field, Qt::Key_5); }));
    }
    if (field->text().size() != length) std::cerr << "long_text_probe: the field holds a text of another length\n";
    return {Median(pastes), Median(keystrokes)};
}

}  // namespace

int main(int argc, char** argv) {
    GuardedQApplication qt(argc, argv);
    std::vector<int> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::atoi(argv[i]));
    if (lengths.empty()) lengths = {4096, 5000, 8192, 16384, 32767, 100000};

    LoadProgramResources();
    TApplication application(qt);
    OpenMainWindow(application, "long_text_probe");
    QLineEdit bare;
    bare.resize(Form_Tarvanel->Edit_Zukauf->size());
    bare.show();
    QApplication::processEvents();
    for (QLineEdit* field : {static_cast<QLineEdit*>(Form_Tarvanel->Edit_BestandStueck),
                             static_cast<QLineEdit*>(Form_Tarvanel->Edit_BestandKaufkurs),
                             static_cast<QLineEdit*>(Form_Tarvanel->Edit_aktKurs)}) {
        field->setText(QStringLiteral("8"));
    }
    TEdit* ours = Form_Tarvanel->Edit_Zukauf;
    ours->setFocus();

    std::printf("platform %s, wall-clock ms, median of %d\n", qPrintable(QGuiApplication::platformName()), kRuns);
    std::printf("%10s %14s %18s %14s %18s\n", "length", "paste (ours)", "keystroke (ours)", "paste (bare)",
                "keystroke (bare)");
    for (const int length : lengths) {
        const Figures our = Measure(ours, length, [ours] { ours->PasteFirstLine(); });
        const Figures bareFigures = Measure(&bare, length, [&bare] { bare.paste(); });
        std::printf("%10d %14.1f %18.1f %14.1f %18.1f\n", length, our.paste, our.keystroke, bareFigures.paste,
                    bareFigures.keystroke);
        std::fflush(stdout);
    }
    return 0;
}

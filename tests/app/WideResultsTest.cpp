// SPDX-License-Identifier: MIT
// Holdings whose results are wider than their labels: every caption stays
// the figure the recalculation wrote, every label draws it with no glyph
// cut at its edges, and a result drawn rounded names its whole figure in
// its tooltip after the hint. Run once per scale (QT_SCALE_FACTOR).
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class WideResultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawnWholeWithinTheLabel_data();
    void drawnWholeWithinTheLabel();

private:
    void TypeInputs(const QStringList& inputs);
    std::unique_ptr<WindowFixture> window_;
};

void WideResultsTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void WideResultsTest::cleanup() { window_.reset(); }

void WideResultsTest::TypeInputs(const QStringList& inputs) {
    for (int i = 0; i < inputs.size(); ++i) {
        if (i > 0) window_->Press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        window_->Type(inputs[i]);
    }
}

namespace {

// Whether the pixel differs from the label's face by more than faint
// anti-aliasing.
bool IsInk(QRgb pixel, QRgb face) {
    return std::abs(qRed(pixel) - qRed(face)) + std::abs(qGreen(pixel) - qGreen(face)) +
               std::abs(qBlue(pixel) - qBlue(face)) >
           60;
}

// The ink in the first and last pixel columns of the label, and in all.
struct Ink {
    int left = 0, right = 0, all = 0;
};

Ink InkOf(const QImage& image, QRgb face) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!IsInk(image.pixel(x, y), face)) continue;
            ++ink.all;
            if (x == 0) ++ink.left;
            if (x == image.width() - 1) ++ink.right;
        }
    }
    return ink;
}

}  // namespace

void WideResultsTest::drawnWholeWithinTheLabel_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("fractional shares: 12,3456 at 80, today 87,12, buy 3,5")
        << QStringList{"12,3456", "80", "87,12", "3,5"}
        << QStringList{"987,648", "1075,548672", "8,90    ", "87,900672", "304,92", "15,8456", "1380,468672",
                       "6,80    ", "81,57   "};
    QTest::newRow("a larger holding: 12345 at 1234,56, today 1300,25")
        << QStringList{"12345", "1234,56", "1300,25"}
        << QStringList{"15240643,2", "16051586,25", "5,32    ", "810943,05", "", "", "", "", ""};
}

void WideResultsTest::drawnWholeWithinTheLabel() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, captions);
    TypeInputs(inputs);
    QCOMPARE(window_->ResultCaptions(), captions);

    const QList<TLabel*> results = window_->Results();
    for (TLabel* label : results) {
        if (label->text().isEmpty()) continue;
        const QImage image = label->grab().toImage();
        const Ink ink = InkOf(image, label->palette().color(QPalette::Window).rgb());
        const QByteArray what = (NameOf(label) + QStringLiteral(" \"") + label->text() + QStringLiteral("\" drawn as \"") +
                                 QString::fromStdString(label->Drawn().text) + QStringLiteral("\""))
                                    .toUtf8();
        QVERIFY2(ink.all > 3, what.constData());
        QVERIFY2(ink.left == 0 && ink.right == 0, ("ink at an edge: " + what).constData());

        QHelpEvent help(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
        QCoreApplication::sendEvent(label, &help);
        const QString hint = label->property("hint").toString();
        const QString expected = label->Drawn().shortened ? hint + QStringLiteral(": ") + label->text().trimmed() : hint;
        QCOMPARE(QToolTip::text(), expected);
        QToolTip::hideText();
    }
}

DIZI_WIDGET_TEST_MAIN(WideResultsTest)
#include "WideResultsTest.moc"

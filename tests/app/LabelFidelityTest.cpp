// SPDX-License-Identifier: MIT
// A label paints its caption itself, and the window must look as it did
// with QLabel's painting. Each case shows a TLabel and a QLabel set up alike
// in one window, the QLabel filling its background where the TLabel paints
// its own, and compares the window's pixels under both. Run once per scale,
// which the environment sets (QT_SCALE_FACTOR); both labels sit on the same
// fraction of a device pixel.
#include <QLabel>
#include <QTest>
#include <memory>

#include "WidgetTestMain.h"
#include "qt/Label.h"

class LabelFidelityTest : public QObject {
    Q_OBJECT

private slots:
    void looksLikeQLabel_data();
    void looksLikeQLabel();
};

void LabelFidelityTest::looksLikeQLabel_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignTop;
    QTest::newRow("result, centred") << "1.234,56" << centred << false << QColor(0, 0, 255) << true;
    QTest::newRow("loss, red") << "-33,33" << centred << false << QColor(255, 0, 0) << true;
    QTest::newRow("result with its padding") << "-19,23   " << centred << false << QColor(255, 0, 0) << true;
    QTest::newRow("huge, in figures") << "-1,23456789E+300" << centred << false << QColor(0, 128, 0) << true;
    QTest::newRow("number, sized to its text") << "400" << left << true << QColor(Qt::black) << true;
    QTest::newRow("empty") << "" << centred << false << QColor(0, 128, 0) << true;
    QTest::newRow("wider than the label") << "123456789012345678901" << centred << false << QColor(Qt::black) << true;
    QTest::newRow("right to left") << QStringLiteral("שלום 12") << centred << false << QColor(Qt::black) << true;
    QTest::newRow("two lines") << "Bestand\nnach" << centred << false << QColor(Qt::black) << true;
    QTest::newRow("disabled") << "400" << centred << false << QColor(0, 0, 255) << false;
    QTest::newRow("unit sign, sized to its text") << QStringLiteral("€") << left << true << QColor(Qt::black) << true;
    QTest::newRow("caption, sized to its text") << "akt. Kurs:" << left << true << QColor(Qt::black) << true;
}

void LabelFidelityTest::looksLikeQLabel() {
    QFETCH(QString, caption);
    QFETCH(int, alignment);
    QFETCH(bool, autoSize);
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);

    QWidget window;
    window.resize(240, 40);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    window.setPalette(palette);
    // The size of the window's design font, as its stand-in shows it.
    window.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    // 112 logical pixels apart: the same fraction of a device pixel at 1.25,
    // 1.5 and 1.75.
    auto* ours = new TLabel(&window);
    ours->setGeometry(10, 10, 53, 13);
    auto* qts = new QLabel(&window);
    for (QLabel* label : {static_cast<QLabel*>(ours), qts}) {
        label->setAlignment(Qt::Alignment(alignment));
        label->setEnabled(enabled);
    }
    // A face of their own, so that a label that left its background to the
    // window would show.
    for (QLabel* label : {static_cast<QLabel*>(ours), qts}) {
        QPalette face = label->palette();
        face.setColor(QPalette::Window, QColor(250, 250, 200));
        label->setPalette(face);
    }
    ours->setFontColor(colour);
    ours->setAutoSize(autoSize);
    ours->SetCaption(caption.toStdString());
    qts->setTextFormat(Qt::PlainText);
    qts->setText(caption);
    QPalette qtsPalette = qts->palette();
    qtsPalette.setColor(QPalette::WindowText, colour);
    qts->setPalette(qtsPalette);
    qts->setAutoFillBackground(ours->testAttribute(Qt::WA_OpaquePaintEvent));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qts->setGeometry(ours->geometry().translated(112, 0));

    QCOMPARE(ours->text(), caption);
    // The first paint, and a repaint as after a keystroke, which draws a
    // number from its glyphs.
    for (const char* paint : {"first paint", "repaint"}) {
        const QImage image = window.grab().toImage();
        const qreal scale = image.devicePixelRatio();
        const auto region = [&](const QLabel* label) {
            const QRect logical = label->geometry().adjusted(-2, -2, 2, 2);
            return image.copy(QRect(qRound(logical.x() * scale), qRound(logical.y() * scale),
                                    qRound(logical.width() * scale), qRound(logical.height() * scale)));
        };
        QVERIFY2(region(ours) == region(qts), qPrintable(QStringLiteral("the TLabel's pixels differ from the "
                                                                         "QLabel's at the %1").arg(paint)));
    }
}

DIZI_WIDGET_TEST_MAIN(LabelFidelityTest)
#include "LabelFidelityTest.moc"

// SPDX-License-Identifier: MIT
// Every grid line is a lowered groove at any scale: one row (or column) of
// shadow, then one of highlight, in whole device pixels. At 120 dpi (a scale
// of 1.25) most lines start on half a device pixel; they must not lose
// their shadow or blur into a faint light line. Run once per scale, which
// the environment sets (QT_SCALE_FACTOR).
#include <QImage>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class BevelScalingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyLineIsAGroove_data();
    void everyLineIsAGroove();

private:
    std::unique_ptr<WindowFixture> window_;
};

void BevelScalingTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void BevelScalingTest::cleanup() { window_.reset(); }

void BevelScalingTest::everyLineIsAGroove_data() {
    QTest::addColumn<QString>("bevel");
    for (const char* name : {"Bevel2", "Bevel8", "Bevel9", "Bevel10", "Bevel4", "Bevel6", "Bevel1", "Bevel3",
                             "Bevel5", "Bevel7"}) {
        QTest::newRow(name) << name;
    }
}

// Across the line, a third of the way along it (clear of the crossings),
// the pixels of the whole window as painted: shadow first, highlight last.
void BevelScalingTest::everyLineIsAGroove() {
    QFETCH(QString, bevel);
    TForm_Tarvanel& form = window_->form();
    const QWidget* line = form.findChild<QWidget*>(bevel);
    QVERIFY(line != nullptr);

    const QImage image = form.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    QCOMPARE(scale, qgetenv("QT_SCALE_FACTOR").isEmpty() ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble());
    const QRect logical = line->geometry();
    const bool horizontal = logical.width() > logical.height();
    // The device pixels the line covers: its edges rounded to pixel boundaries.
    const int start = horizontal ? logical.y() : logical.x();
    const int thickness = horizontal ? logical.height() : logical.width();
    const int from = qRound(start * scale);
    const int to = qRound((start + thickness) * scale) - 1;
    const int along = qRound(((horizontal ? logical.x() : logical.y()) +
                              (horizontal ? logical.width() : logical.height()) / 3) * scale);

    QStringList across;
    for (int i = from - 1; i <= to + 1; ++i) {
        across << image.pixelColor(horizontal ? along : i, horizontal ? i : along).name();
    }
    const QString shadow = form.palette().color(QPalette::Dark).name();
    const QString light = form.palette().color(QPalette::Light).name();
    const QString face = form.palette().color(QPalette::Window).name();
    const QString where = bevel + QStringLiteral(" across: ") + across.join(QLatin1Char(' '));
    QVERIFY2(across.first() == face && across.last() == face, qPrintable(where));
    QVERIFY2(across[1] == shadow, qPrintable(where));
    QVERIFY2(across[across.size() - 2] == light, qPrintable(where));
    for (int i = 2; i < across.size() - 2; ++i) QVERIFY2(across[i] == face, qPrintable(where));
}

DIZI_WIDGET_TEST_MAIN(BevelScalingTest)
#include "BevelScalingTest.moc"

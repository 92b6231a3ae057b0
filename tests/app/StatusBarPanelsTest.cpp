// SPDX-License-Identifier: MIT
// The two panels of the status bar meet: panel 0 covers x 0-369, panel 1
// 370 to the bar's right end, each framed as a lowered panel with no strip
// of bare bar between them.
#include <QImage>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class StatusBarPanelsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelsSpanTheBar_data();
    void panelsSpanTheBar();

private:
    std::unique_ptr<WindowFixture> window_;
};

void StatusBarPanelsTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void StatusBarPanelsTest::cleanup() { window_.reset(); }

void StatusBarPanelsTest::panelsSpanTheBar_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");  // the last column, inclusive

    QTest::newRow("panel 0") << 0 << 0 << 369;
    QTest::newRow("panel 1") << 1 << 370 << 414;
}

// A lowered panel's left edge is its shadow, its right edge its highlight;
// judged on the painted pixels, halfway down the bar.
void StatusBarPanelsTest::panelsSpanTheBar() {
    QFETCH(int, panel);
    QFETCH(int, left);
    QFETCH(int, right);
    TStatusBar* bar = window_->form().StatusBar1;
    QCOMPARE(bar->width(), 415);

    const QRect rect = bar->panelRect(panel);
    QCOMPARE(rect.left(), left);
    QCOMPARE(rect.right(), right);

    const QImage image = bar->grab().toImage();
    const int y = rect.center().y();
    const QPalette& palette = bar->palette();
    QCOMPARE(image.pixelColor(left, y).name(), palette.color(QPalette::Dark).name());
    QCOMPARE(image.pixelColor(right, y).name(), palette.color(QPalette::Light).name());
}

DIZI_WIDGET_TEST_MAIN(StatusBarPanelsTest)
#include "StatusBarPanelsTest.moc"

// SPDX-License-Identifier: MIT
// The status bar's panels as the window's layout gives them: each as wide as
// its width, one after the other from the bar's left end, the last reaching
// the bar's right end whatever its width; each framed as a lowered panel
// with no strip of bare bar between them.
#include <QImage>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "WindowLayout.h"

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

    const WindowLayout& layout = TheWindowLayout();
    const int barWidth = layout.statusBar.place.width();
    int left = 0;
    for (int panel = 0; panel < layout.statusPanels.size(); ++panel) {
        const bool last = panel == layout.statusPanels.size() - 1;
        const int right = last ? barWidth - 1 : left + layout.statusPanels[panel].width - 1;
        QTest::addRow("panel %d", panel) << panel << left << right;
        left = right + 1;
    }
}

// A lowered panel's left edge is its shadow, its right edge its highlight;
// judged on the painted pixels, halfway down the bar.
void StatusBarPanelsTest::panelsSpanTheBar() {
    QFETCH(int, panel);
    QFETCH(int, left);
    QFETCH(int, right);
    TStatusBar* bar = window_->form().StatusBar1;
    QCOMPARE(bar->width(), TheWindowLayout().clientSize.width());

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

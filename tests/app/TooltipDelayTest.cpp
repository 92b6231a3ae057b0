// SPDX-License-Identifier: MIT
// A field's tooltip waits until the pointer has rested on the field, also
// when it has just rested on a part of the window that shows no tooltip (the
// background, a caption, the header, the status bar). Only when it comes
// straight from another field's tooltip does the next one show at once.
//
// The pointer moves through the window system, so Qt's own tooltip timers
// decide, as they do for a user. Qt's timers may fire a little early but
// never late by much less than the wait, so "waited" means at least 400 ms
// of the 500, and "at once" well under that.
#include <QElapsedTimer>
#include <QTest>
#include <QToolTip>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "WindowLayout.h"
#include "qt/Hints.h"

namespace {
// How long Qt keeps counting a shown tooltip as recent (as long as it shows,
// 2500 ms), and then some.
constexpr int kTooltipForgottenMs = 2800;
}  // namespace

class TooltipDelayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tooltipAfterRestingElsewhere_data();
    void tooltipAfterRestingElsewhere();

private:
    void MoveTo(QWidget* widget, QPoint local);
    QString ShownTooltip() const { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

    std::unique_ptr<WindowFixture> window_;
    QElapsedTimer sinceLastTooltip_;
};

void TooltipDelayTest::init() {
    // Each case starts with no tooltip counted as recent by Qt.
    if (sinceLastTooltip_.isValid() && sinceLastTooltip_.elapsed() < kTooltipForgottenMs) {
        QTest::qWait(static_cast<int>(kTooltipForgottenMs - sinceLastTooltip_.elapsed()));
    }
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void TooltipDelayTest::cleanup() {
    window_.reset();
    sinceLastTooltip_.start();
}

void TooltipDelayTest::MoveTo(QWidget* widget, QPoint local) {
    QTest::mouseMove(window_->form().windowHandle(), widget->mapTo(&window_->form(), local));
}

void TooltipDelayTest::tooltipAfterRestingElsewhere_data() {
    QTest::addColumn<QString>("restOn");  // object name
    QTest::addColumn<QPoint>("at");       // in its coordinates
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("window background") << "Form_Tarvanel" << QPoint(45, 130) << false;
    QTest::newRow("column caption") << "Label4" << QPoint(10, 6) << false;
    QTest::newRow("unit sign with tooltips on") << "Label8" << QPoint(3, 6) << false;
    QTest::newRow("header") << "Panel1" << QPoint(200, 20) << false;
    QTest::newRow("status bar") << "StatusBar1" << QPoint(100, 10) << false;
    QTest::newRow("another field's tooltip") << "Edit_BestandStueck" << QPoint(25, 10) << true;
}

void TooltipDelayTest::tooltipAfterRestingElsewhere() {
    QFETCH(QString, restOn);
    QFETCH(QPoint, at);
    QFETCH(bool, atOnce);
    TForm_Tarvanel& form = window_->form();
    QWidget* rest = restOn == form.objectName() ? &form : form.findChild<QWidget*>(restOn);
    QVERIFY(rest != nullptr);

    MoveTo(rest, at);
    // Long enough for the tooltip of the resting place, if it had one: it
    // would show after 500 ms.
    QTest::qWait(700);
    QCOMPARE(!ShownTooltip().isEmpty(), atOnce);

    QElapsedTimer sinceArrival;
    sinceArrival.start();
    MoveTo(form.Edit_Zukauf, QPoint(25, 10));
    QTRY_COMPARE_WITH_TIMEOUT(ShownTooltip(), TheWindowLayout().Field(QStringLiteral("Edit_Zukauf")).hint, 3000);
    const qint64 delay = sinceArrival.elapsed();
    if (atOnce) {
        QVERIFY2(delay < 300, qPrintable(QStringLiteral("came after %1 ms").arg(delay)));
    } else {
        QVERIFY2(delay >= 400, qPrintable(QStringLiteral("came after %1 ms").arg(delay)));
    }
}

DIZI_WIDGET_TEST_MAIN(TooltipDelayTest)
#include "TooltipDelayTest.moc"

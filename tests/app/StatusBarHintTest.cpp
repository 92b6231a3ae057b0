// SPDX-License-Identifier: MIT
// Panel 0 of the status bar follows the pointer: the hint of the input or
// result field under it, empty anywhere else. The same fields, and only
// they, have a hint, each its own, and show it as a tooltip.
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Hints.h"

namespace {
const QString kVersion = QStringLiteral(" V 1.5");
const QString kStueckHint = QStringLiteral("Anzahl des Aktienbestandes");
const QPoint kCentre(-1, -1);
}  // namespace

class StatusBarHintTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void panelShowsTheHintUnderThePointer_data();
    void panelShowsTheHintUnderThePointer();
    void panelFollowsThePointerWhenTheLoopFallsIdle();
    void panelFollowsThePointerAgainAfterTyping();
    void movingWithinAFieldRaisesNoNewHint();
    void keyboardLeavesThePanelAlone();
    void eachFieldShowsItsOwnHint();
    void longAndShortPartsOfAHint();

private:
    QWidget* Widget(const QString& name) const;
    // Puts the pointer there and lets the application work out the hint, as
    // it does when its loop falls idle.
    void PointAt(QWidget* widget, QPoint local = kCentre);
    // Puts the pointer there and lets the event loop fall idle, without
    // asking for the hint.
    static void MovePointerAndFallIdle(QWidget* widget, QPoint local = kCentre);
    QString Panel0() const { return window_->form().StatusBar1->panelText(0); }
    QString ShownTooltip() const { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
    void AskForTooltip(QWidget* widget);

    std::unique_ptr<WindowFixture> window_;
};

void StatusBarHintTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void StatusBarHintTest::cleanup() { window_.reset(); }

QWidget* StatusBarHintTest::Widget(const QString& name) const {
    if (name == window_->form().objectName()) return &window_->form();
    return window_->form().findChild<QWidget*>(name);
}

void StatusBarHintTest::PointAt(QWidget* widget, QPoint local) {
    if (local == kCentre) local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
    QApplication::processEvents();
    Application->UpdateHint();
}

void StatusBarHintTest::panelShowsTheHintUnderThePointer_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QPoint>("at");  // relative to the widget; kCentre for its centre
    QTest::addColumn<QString>("panel");

    QTest::newRow("input field") << "Edit_aktKurs" << kCentre << "aktueller Kaufkurs";
    QTest::newRow("empty result field") << "Label_NeuDurchschnittkurs" << kCentre
                                        << "durchschittlicher Aktienkurs nach Zukauf";
    QTest::newRow("result field, left edge") << "Label_ZukaufWert" << QPoint(0, 6) << "Zukaufwert der Aktien";
    QTest::newRow("column caption") << "Label4" << kCentre << "";
    QTest::newRow("unit sign stk") << "Label3" << kCentre << "";
    QTest::newRow("unit sign with tooltips on") << "Label8" << kCentre << "";
    QTest::newRow("bevel") << "Bevel6" << kCentre << "";
    QTest::newRow("background") << "Form_Tarvanel" << QPoint(40, 130) << "";
    QTest::newRow("header panel") << "Panel1" << QPoint(300, 20) << "";
    QTest::newRow("header icon") << "Image1" << kCentre << "";
    QTest::newRow("status bar") << "StatusBar1" << kCentre << "";
    QTest::newRow("version panel") << "StatusBar1" << QPoint(400, 10) << "";
    QTest::newRow("outside the window") << "Form_Tarvanel" << QPoint(-60, -60) << "";
}

// From Edit_BestandStueck onto the place, and back.
void StatusBarHintTest::panelShowsTheHintUnderThePointer() {
    QFETCH(QString, widget);
    QFETCH(QPoint, at);
    QFETCH(QString, panel);
    QWidget* target = Widget(widget);
    QVERIFY(target != nullptr);
    QWidget* stueck = window_->form().Edit_BestandStueck;
    QCOMPARE(Panel0(), QString());

    PointAt(stueck);
    QCOMPARE(Panel0(), kStueckHint);
    PointAt(target, at);
    QCOMPARE(Panel0(), panel);
    PointAt(stueck);
    QCOMPARE(Panel0(), kStueckHint);
    QCOMPARE(window_->form().StatusBar1->panelText(1), kVersion);
}

// Without the test asking: the application works the hint out by itself
// whenever its event loop has nothing left to do.
void StatusBarHintTest::MovePointerAndFallIdle(QWidget* widget, QPoint local) {
    if (local == kCentre) local = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(local));
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();  // waits for the timer, so the loop falls idle on the way
}

void StatusBarHintTest::panelFollowsThePointerWhenTheLoopFallsIdle() {
    MovePointerAndFallIdle(window_->form().Edit_Zukauf);

    QCOMPARE(Panel0(), QStringLiteral("Anzahl der neu zu kaufenden Aktien"));
}

// While the user only types, the idle loop does not ask again where the
// pointer is; the first move after the typing still reaches the panel.
void StatusBarHintTest::panelFollowsThePointerAgainAfterTyping() {
    MovePointerAndFallIdle(window_->form().Label_aktWert);
    QCOMPARE(Panel0(), QStringLiteral("aktueller Stand des Bestandes"));

    window_->Type(QStringLiteral("12"));
    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(Panel0(), QStringLiteral("aktueller Stand des Bestandes"));

    MovePointerAndFallIdle(window_->form().Edit_aktKurs);
    QCOMPARE(Panel0(), QStringLiteral("aktueller Kaufkurs"));
    MovePointerAndFallIdle(&window_->form(), QPoint(40, 130));  // the background
    QCOMPARE(Panel0(), QString());
}

void StatusBarHintTest::movingWithinAFieldRaisesNoNewHint() {
    int raised = 0;
    const auto handler = Application->OnHint;
    QVERIFY(handler);
    Application->OnHint = [&raised, handler](QObject* sender) {
        ++raised;
        handler(sender);
    };
    QWidget* field = window_->form().Label_aktWertKurs;

    PointAt(field, QPoint(2, 2));
    PointAt(field, QPoint(30, 6));
    PointAt(field, QPoint(50, 10));

    QCOMPARE(raised, 1);
    QCOMPARE(Panel0(), QStringLiteral("aktueller Gewinn/Verlust in Euro"));
}

// The panel names the field under the pointer, not the one with the focus.
void StatusBarHintTest::keyboardLeavesThePanelAlone() {
    PointAt(window_->form().Label_aktWert);
    const QString hint = QStringLiteral("aktueller Stand des Bestandes");
    QCOMPARE(Panel0(), hint);

    window_->Type(QStringLiteral("12"));
    window_->Press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    window_->Type(QStringLiteral("3"));
    window_->Press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    Application->UpdateHint();

    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("Edit_aktKurs"));
    QCOMPARE(Panel0(), hint);
    QCOMPARE(window_->form().StatusBar1->panelText(1), kVersion);
}

void StatusBarHintTest::AskForTooltip(QWidget* widget) {
    const QPoint local = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

// Every input and result field has a hint of its own, which the panel and
// the tooltip show for it; no other control has one. Each tooltip is asked
// for straight after that of Edit_BestandStueck, as when the pointer moves
// on from it.
void StatusBarHintTest::eachFieldShowsItsOwnHint() {
    QWidget& form = window_->form();
    QList<QWidget*> fields;
    for (TEdit* edit : window_->Edits()) fields << edit;
    for (TLabel* label : window_->Results()) fields << label;
    QWidget* stueck = window_->form().Edit_BestandStueck;
    // The pointer away from the window, so that no tooltip of Qt's own
    // timing comes in between.
    QCursor::setPos(form.mapToGlobal(QPoint(-60, -60)));

    QStringList hints;
    QList<QWidget*> controls = form.findChildren<QWidget*>();
    controls << &form;
    for (QWidget* control : controls) {
        if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QString hint = control->property(kHintProperty).toString();
        const bool isField = fields.contains(control);
        QVERIFY2(hint.isEmpty() != isField, qPrintable(NameOf(control)));
        if (isField) hints << hint;

        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        AskForTooltip(stueck);
        QCOMPARE(ShownTooltip(), kStueckHint);
        AskForTooltip(control);
        // Qt hides a tooltip after a short fade, well before the 2500 ms
        // after which a tooltip hides by itself.
        QTRY_VERIFY2_WITH_TIMEOUT(ShownTooltip() == ShortHintPart(hint), qPrintable(NameOf(control)), 1000);
    }
    QCOMPARE(hints.size(), fields.size());
    hints.removeDuplicates();
    QCOMPARE(hints.size(), fields.size());

    for (QWidget* field : fields) {
        PointAt(field);
        QCOMPARE(Panel0(), LongHintPart(field->property(kHintProperty).toString()));
    }
}

// None of the window's hints has the form "short|long"; one given at run
// time shows its long part in the panel and its short part as the tooltip.
void StatusBarHintTest::longAndShortPartsOfAHint() {
    QWidget* field = window_->form().Edit_Zukauf;
    field->setProperty(kHintProperty, QStringLiteral("Zukauf|Anzahl der zu kaufenden Aktien|mit Strich"));

    PointAt(field);
    AskForTooltip(field);

    QCOMPARE(Panel0(), QStringLiteral("Anzahl der zu kaufenden Aktien|mit Strich"));
    QCOMPARE(ShownTooltip(), QStringLiteral("Zukauf"));
}

DIZI_WIDGET_TEST_MAIN(StatusBarHintTest)
#include "StatusBarHintTest.moc"

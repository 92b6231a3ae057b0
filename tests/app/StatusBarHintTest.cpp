// SPDX-License-Identifier: MIT
// Panel 0 of the status bar follows the pointer: the hint of the input or
// result field under it, empty anywhere else. Pointing at each field's place
// in the window's layout shows the hint the layout gives that field, in the
// panel and as a tooltip; no other control shows one.
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QHelpEvent>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "WindowLayout.h"
#include "qt/Hints.h"

namespace {
const QPoint kCentre(-1, -1);

QString Hint(const char* field) { return TheWindowLayout().Field(QString::fromLatin1(field)).hint; }
QString Version() { return TheWindowLayout().statusPanels.last().textAtStart; }
// The first field's, which the pointer comes from in most cases below.
QString StueckHint() { return TheWindowLayout().inputFields.first().hint; }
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
    void eachFieldShowsItsHint();
    void noOtherControlShowsAHint();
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

    QTest::newRow("input field") << "Edit_aktKurs" << kCentre << Hint("Edit_aktKurs");
    QTest::newRow("empty result field") << "Label_NeuDurchschnittkurs" << kCentre << Hint("Label_NeuDurchschnittkurs");
    QTest::newRow("result field, left edge") << "Label_ZukaufWert" << QPoint(0, 6) << Hint("Label_ZukaufWert");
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
    QCOMPARE(Panel0(), StueckHint());
    PointAt(target, at);
    QCOMPARE(Panel0(), panel);
    PointAt(stueck);
    QCOMPARE(Panel0(), StueckHint());
    QCOMPARE(window_->form().StatusBar1->panelText(1), Version());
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

    QCOMPARE(Panel0(), Hint("Edit_Zukauf"));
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
    QCOMPARE(Panel0(), Hint("Label_aktWertKurs"));
}

// The panel names the field under the pointer, not the one with the focus.
void StatusBarHintTest::keyboardLeavesThePanelAlone() {
    PointAt(window_->form().Label_aktWert);
    const QString hint = Hint("Label_aktWert");
    QCOMPARE(Panel0(), hint);

    window_->Type(QStringLiteral("12"));
    window_->Press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    window_->Type(QStringLiteral("3"));
    window_->Press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    Application->UpdateHint();

    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("Edit_aktKurs"));
    QCOMPARE(Panel0(), hint);
    QCOMPARE(window_->form().StatusBar1->panelText(1), Version());
}

void StatusBarHintTest::AskForTooltip(QWidget* widget) {
    const QPoint local = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    QApplication::sendEvent(widget, &event);
}

// The pointer on each field's place in the layout, found through the window
// as the pointer finds it: the panel shows the hint the layout gives that
// field, and so does its tooltip. Each tooltip is asked for straight after
// that of Edit_BestandStueck, as when the pointer moves on from it.
void StatusBarHintTest::eachFieldShowsItsHint() {
    TForm_Tarvanel& form = window_->form();
    QWidget* stueck = form.Edit_BestandStueck;
    for (const LaidOutControl& field : TheWindowLayout().Fields()) {
        // The last tooltip out of the way, so that the pointer meets the window.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        const QPoint centre = field.place.center();
        QWidget* under = form.childAt(centre);
        QVERIFY2(under != nullptr, qPrintable(field.name));
        PointAt(under, under->mapFrom(&form, centre));
        QVERIFY2(Panel0() == field.hint, qPrintable(field.name + QStringLiteral(": ") + Panel0()));

        AskForTooltip(stueck);
        QCOMPARE(ShownTooltip(), StueckHint());
        AskForTooltip(under);
        // Qt hides a tooltip after a short fade, well before the 2500 ms
        // after which a tooltip hides by itself.
        QTRY_VERIFY2_WITH_TIMEOUT(ShownTooltip() == field.hint, qPrintable(field.name), 1000);
    }
}

// Every named control that is not one of the layout's fields, the window
// itself among them: no tooltip, even straight after a field's, and where
// the pointer can rest on it, an empty panel.
void StatusBarHintTest::noOtherControlShowsAHint() {
    TForm_Tarvanel& form = window_->form();
    QStringList fields;
    for (const LaidOutControl& field : TheWindowLayout().Fields()) fields << field.name;
    QList<QWidget*> controls = form.findChildren<QWidget*>();
    controls << &form;
    int others = 0;
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || fields.contains(name)) continue;
        ++others;
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        if (control != &form && control->isVisible()) {
            PointAt(form.Edit_BestandStueck);
            PointAt(control);
            QVERIFY2(Panel0().isEmpty(), qPrintable(name + QStringLiteral(": ") + Panel0()));
        }

        AskForTooltip(form.Edit_BestandStueck);
        QCOMPARE(ShownTooltip(), StueckHint());
        AskForTooltip(control);
        QTRY_VERIFY2_WITH_TIMEOUT(!QToolTip::isVisible(), qPrintable(name), 1000);
    }
    QVERIFY(others > 0);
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

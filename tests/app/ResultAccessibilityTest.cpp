// SPDX-License-Identifier: MIT
// Assistive tools see a result as a label named by the short part of its
// hint, described by the long part, whose text is its caption without the
// blanks that pad it, while the caption itself stays as the window wrote
// it; a new caption comes to them as a text change, not as a new name, and
// a new status-bar hint as the name of its panel.
#include <QAccessible>
#include <QTest>
#include <memory>

#ifdef DIZI_QT_PLATFORM_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Hints.h"
#include "qt/Label.h"
#include "qt/StatusBar.h"

namespace {

// One accessibility event, copied out of Qt's event because that object is good only while the
// handler runs. The two text fields stay empty for every type but TextUpdated.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString removed;
    QString inserted;
};

// Qt's update handler is a plain function without a context argument, so it reaches the running
// test's list through this pointer. It is null outside init() to cleanup(), and events are then
// dropped.
QList<Heard>* heard = nullptr;

void Listen(QAccessibleEvent* event) {
    if (heard == nullptr) return;
    Heard h{event->type(), event->object(), event->child(), {}, {}};
    if (event->type() == QAccessible::TextUpdated) {
        // The cast relies on Qt's pairing of the TextUpdated type with this event class, so it
        // must stay behind the type check.
        const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        h.removed = update->textRemoved();
        h.inserted = update->textInserted();
    }
    if (h.object == nullptr && event->accessibleInterface() != nullptr) {
        // A status panel has no object of its own: its bar stands for it.
        QAccessibleInterface* panel = event->accessibleInterface();
        // Object and child are both replaced, so a change in the bar's first panel is recorded as
        // the bar with child 0. Without a parent the entry keeps a null object and child -1.
        h.object = panel->parent() != nullptr ? panel->parent()->object() : nullptr;
        h.child = panel->parent() != nullptr ? panel->parent()->indexOfChild(panel) : -1;
    }
    heard->append(h);
}

}  // namespace

class ResultAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namedByHintWithItsCaptionAsText_data();
    void namedByHintWithItsCaptionAsText();
    void aNewCaptionIsToldAsATextChange();
    void aNewHintIsToldAsThePanelsName();

private:
    std::unique_ptr<WindowFixture> window_;
    QList<Heard> heard_;
};

// The window is shown before the handler goes in, so what its start-up announces is not in the
// list and a test can count from zero.
void ResultAccessibilityTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
    heard_.clear();
    heard = &heard_;
    QAccessible::installUpdateHandler(Listen);
#ifdef DIZI_QT_PLATFORM_ACCESSIBILITY
    // As when a screen reader starts: Qt passes events on only then.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(true);
    }
#endif
}

// Undoes init() in reverse: listening ends before the window is destroyed, so its teardown adds
// nothing to the list.
void ResultAccessibilityTest::cleanup() {
#ifdef DIZI_QT_PLATFORM_ACCESSIBILITY
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        platform->setActive(false);
    }
#endif
    QAccessible::installUpdateHandler(nullptr);
    heard = nullptr;
    window_.reset();
}

void ResultAccessibilityTest::namedByHintWithItsCaptionAsText_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("text");

    QTest::newRow("the window's hint") << "aktueller Stand des Bestandes" << "800"
                                       << "aktueller Stand des Bestandes" << "" << "800";
    QTest::newRow("padded caption") << "Gewinn/Verlust nach Zukauf" << "-14,29  "
                                    << "Gewinn/Verlust nach Zukauf" << "" << "-14,29";
    QTest::newRow("short and long hint") << "Wert|aktueller Stand des Bestandes" << "9,33    "
                                         << "Wert" << "aktueller Stand des Bestandes" << "9,33";
    // An empty caption must still give a text interface, with a character count of 0, and the name
    // must not fall back on anything else.
    QTest::newRow("empty caption") << "Bestand nach Zukauf" << "" << "Bestand nach Zukauf" << "" << "";
}

void ResultAccessibilityTest::namedByHintWithItsCaptionAsText() {
    QFETCH(QString, hint);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, text);
    // A label of its own on the window, so the window's own keep theirs.
    auto* label = new TLabel(&window_->form());
    label->setProperty(kHintProperty, hint);
    label->SetCaption(caption.toStdString());

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->textInterface() != nullptr);
    // The label's own character count is the end of the range, so a count that still included the
    // padding would show up here.
    QCOMPARE(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()), text);
    // Reading the label as an assistive tool does must not trim what is stored: "-14,29  " keeps
    // its eight characters while the text above has six.
    QCOMPARE(QString::fromStdString(label->Caption()), caption);
}

void ResultAccessibilityTest::aNewCaptionIsToldAsATextChange() {
    if (!QAccessible::isActive()) {
        QSKIP("needs Qt's private headers (qt6-base-private-dev) to stand in for a screen reader");
    }
    window_->Type(QStringLiteral("100"));
    window_->Press(Qt::Key_Tab);
    window_->Type(QStringLiteral("1"));
    // Everything up to here is preparation: 100 shares at a price of 1 already give 100. Clearing
    // the list now leaves the events of the single key that turns the price into 10.
    heard_.clear();
    window_->Type(QStringLiteral("0"));  // 100 shares at 10: purchase value 1000, was 100

    TLabel* purchase = window_->form().Label_BestandAkteinwert;
    QCOMPARE(QString::fromStdString(purchase->Caption()), QStringLiteral("1000"));
    QList<Heard> told;
    // The same key may also change the input field and other results, so only the events of this
    // label count.
    for (const Heard& h : heard_) {
        if (h.object == purchase) told.append(h);
    }
    // Exactly one event of any type, which also rules out a NameChanged beside the text change.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].type, QAccessible::TextUpdated);
    // The old and new captions are reported whole, not just the added zero.
    QCOMPARE(told[0].removed, QStringLiteral("100"));
    QCOMPARE(told[0].inserted, QStringLiteral("1000"));
}

void ResultAccessibilityTest::aNewHintIsToldAsThePanelsName() {
    if (!QAccessible::isActive()) {
        QSKIP("needs Qt's private headers (qt6-base-private-dev) to stand in for a screen reader");
    }
    TStatusBar* bar = window_->form().StatusBar1;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(accessible->role(), QAccessible::StatusBar);
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->child(1)->text(QAccessible::Name), QStringLiteral("V 1.5"));

    bar->SetPanelText(0, "Bestand nach Zukauf");
    QCOMPARE(accessible->child(0)->text(QAccessible::Name), QStringLiteral("Bestand nach Zukauf"));
    // 19 is the length of "Bestand nach Zukauf", so the range covers the whole text.
    QCOMPARE(accessible->child(0)->textInterface()->text(0, 19), QStringLiteral("Bestand nach Zukauf"));
    // The list has not been cleared since init(), so this also shows that querying the bar and its
    // panels raised no event.
    QCOMPARE(heard_.size(), 1);
    QCOMPARE(heard_[0].type, QAccessible::NameChanged);
    QCOMPARE(heard_[0].object, bar);
    QCOMPARE(heard_[0].child, 0);
}

DIZI_WIDGET_TEST_MAIN(ResultAccessibilityTest)
#include "ResultAccessibilityTest.moc"

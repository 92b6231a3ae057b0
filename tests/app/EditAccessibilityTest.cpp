// SPDX-License-Identifier: MIT
// Assistive tools see the input field as they see Qt's line edit: an
// editable text whose value is the field's text, with caret and selection,
// edits that reach the window as a paste does, and an event for every
// change of text, caret or selection, each change told as small as it is.
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#ifdef DIZI_QPA_ACCESSIBILITY
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#endif

#include "EditSteps.h"
#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Edit.h"
#include "qt/Hints.h"

namespace {
// Qt passes accessibility events on only while the platform says that a tool
// listens, as it does when a screen reader connects; nothing but the
// platform layer can say so. True if it now says `listening`.
bool SetToolsListening(bool listening) {
#ifdef DIZI_QPA_ACCESSIBILITY
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (platform != nullptr) platform->setActive(listening);
#endif
    return QAccessible::isActive() == listening;
}

// The field's events as the tools receive them, written out:
//   insert 4 "7" | remove 3 "5" | replace 0 "12" by "9" | value "3"
//   caret 4 | select 1-3 caret 3 | select none caret 2
const QObject* watched = nullptr;
QStringList events;

void Record(QAccessibleEvent* event) {
    if (event->object() != watched) return;
    switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            events << QStringLiteral("insert %1 \"%2\"").arg(inserted->changePosition()).arg(inserted->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            events << QStringLiteral("remove %1 \"%2\"").arg(removed->changePosition()).arg(removed->textRemoved());
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            events << QStringLiteral("replace %1 \"%2\" by \"%3\"")
                          .arg(updated->changePosition())
                          .arg(updated->textRemoved(), updated->textInserted());
            break;
        }
        case QAccessible::ValueChanged: {
            const auto* value = static_cast<QAccessibleValueChangeEvent*>(event);
            events << QStringLiteral("value \"%1\"").arg(value->value().toString());
            break;
        }
        case QAccessible::TextCaretMoved: {
            const auto* caret = static_cast<QAccessibleTextCursorEvent*>(event);
            events << QStringLiteral("caret %1").arg(caret->cursorPosition());
            break;
        }
        case QAccessible::TextSelectionChanged: {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            const int start = selection->selectionStart();
            const QString range =
                start < 0 ? QStringLiteral("none") : QStringLiteral("%1-%2").arg(start).arg(selection->selectionEnd());
            events << QStringLiteral("select %1 caret %2").arg(range).arg(selection->cursorPosition());
            break;
        }
        default: break;  // focus, state, location: Qt's own
    }
}
}  // namespace

class EditAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersAsAnEditableText();
    void namedByLabelOrHint_data();
    void namedByLabelOrHint();
    void windowFieldsAreNamedByTheirHints();
    void editsReachTheWindowAsAPaste_data();
    void editsReachTheWindowAsAPaste();
    void eventsTellEachChange_data();
    void eventsTellEachChange();
    void changesUnheardAreToldAsANewValue();
    void charactersArePlacedAsDrawn();

private:
    QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(edit_); }

    bool listening_ = false;
    std::unique_ptr<QWidget> stage_;
    TEdit* edit_ = nullptr;
};

#define SKIP_UNLESS_LISTENING()                                                     \
    if (!listening_) QSKIP("accessibility cannot be switched on without Qt's private " \
                           "headers (qt6-base-private-dev)")

void EditAccessibilityTest::initTestCase() {
    QAccessible::installUpdateHandler(&Record);
    listening_ = SetToolsListening(true);
}

void EditAccessibilityTest::init() {
    stage_ = std::make_unique<QWidget>();
    stage_->resize(200, 40);
    edit_ = new TEdit(stage_.get());
    edit_->setGeometry(10, 10, 50, 21);
    stage_->show();
    stage_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stage_.get()));
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->setText(QStringLiteral("12,5"));
    watched = edit_;
    events.clear();
}

void EditAccessibilityTest::cleanup() {
    watched = nullptr;
    if (listening_) SetToolsListening(true);
    stage_.reset();
}

void EditAccessibilityTest::answersAsAnEditableText() {
    QAccessibleInterface* accessible = Accessible();
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("12,5"));
    const QAccessible::State state = accessible->state();
    QVERIFY(state.editable);
    QVERIFY(state.focusable);
    QVERIFY(state.focused);
    QVERIFY(state.selectableText);
    QVERIFY(!state.readOnly);
    QVERIFY(accessible->editableTextInterface() != nullptr);

    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(1, 3), QStringLiteral("2,"));
    QCOMPARE(text->text(3, 1), QString());

    edit_->setSelection(3, -2);  // backwards: caret at the start
    QCOMPARE(text->cursorPosition(), 1);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(QPair(start, end), QPair(1, 3));

    // The tool's calls move the field's own caret and selection.
    text->setSelection(0, 0, 2);
    QCOMPARE(edit_->selectedText(), QStringLiteral("12"));
    text->removeSelection(0);
    QVERIFY(!edit_->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(3);
    QCOMPARE(edit_->cursorPosition(), 3);
    // -2 asks about the caret.
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("5"));
    QCOMPARE(QPair(start, end), QPair(3, 4));
}

void EditAccessibilityTest::namedByLabelOrHint_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("label");  // a buddy label's text; empty for none
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("nothing") << "" << "" << "" << "" << "";
    QTest::newRow("hint of one part") << "Anzahl" << "" << "" << "Anzahl" << "";
    QTest::newRow("short and long hint") << "Kurs|aktueller Kaufkurs" << "" << ""
                                         << "Kurs" << "aktueller Kaufkurs";
    QTest::newRow("label names, hint describes") << "Anzahl" << "&Stück" << "" << "Stück" << "Anzahl";
    QTest::newRow("accessible name first") << "Kurs|aktueller Kaufkurs" << "&Stück" << "Menge"
                                           << "Menge" << "aktueller Kaufkurs";
}

void EditAccessibilityTest::namedByLabelOrHint() {
    QFETCH(QString, hint);
    QFETCH(QString, label);
    QFETCH(QString, accessibleName);
    QFETCH(QString, name);
    QFETCH(QString, description);
    if (!hint.isEmpty()) edit_->setProperty(kHintProperty, hint);
    if (!label.isEmpty()) (new QLabel(label, stage_.get()))->setBuddy(edit_);
    edit_->setAccessibleName(accessibleName);

    QCOMPARE(Accessible()->text(QAccessible::Name), name);
    QCOMPARE(Accessible()->text(QAccessible::Description), description);
}

void EditAccessibilityTest::windowFieldsAreNamedByTheirHints() {
    stage_.reset();
    WindowFixture window;
    QVERIFY(window.Show());
    for (TEdit* edit : window.Edits()) {
        const QString hint = edit->property(kHintProperty).toString();
        QVERIFY2(!hint.isEmpty(), qPrintable(NameOf(edit)));
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), ShortHintPart(hint));
    }
}

void EditAccessibilityTest::editsReachTheWindowAsAPaste_data() {
    QTest::addColumn<QString>("call");  // insert, delete or replace
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");  // not used by insert
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("insert inside") << "insert" << 2 << 0 << "0" << "120,5";
    QTest::newRow("insert past the end") << "insert" << 99 << 0 << "7" << "12,57";
    QTest::newRow("insert a letter, unfiltered") << "insert" << 0 << 0 << "x" << "x12,5";
    QTest::newRow("delete") << "delete" << 0 << 3 << "" << "5";
    QTest::newRow("delete nothing") << "delete" << 2 << 2 << "" << "12,5";
    QTest::newRow("replace") << "replace" << 0 << 2 << "7" << "7,5";
    QTest::newRow("replace beyond the end") << "replace" << 3 << 50 << "75" << "12,75";
}

void EditAccessibilityTest::editsReachTheWindowAsAPaste() {
    QFETCH(QString, call);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QSignalSpy changes(edit_, &TEdit::OnChange);
    QAccessibleEditableTextInterface* editable = Accessible()->editableTextInterface();

    if (call == QLatin1String("insert")) {
        editable->insertText(start, text);
    } else if (call == QLatin1String("delete")) {
        editable->deleteText(start, end);
    } else {
        editable->replaceText(start, end, text);
    }

    QCOMPARE(edit_->text(), result);
    const bool changed = result != QLatin1String("12,5");
    QCOMPARE(changes.size(), changed ? 1 : 0);
    // A step of its own, as a paste is.
    if (changed) {
        edit_->undo();
        QCOMPARE(edit_->text(), QStringLiteral("12,5"));
    }
}

void EditAccessibilityTest::eventsTellEachChange_data() {
    QTest::addColumn<QStringList>("steps");  // after "text:12,5", caret at the end
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("typed at the end") << QStringList{"keys:7"} << QStringList{"insert 4 \"7\"", "caret 5"};
    QTest::newRow("Backspace") << QStringList{"key:Backspace"} << QStringList{"remove 3 \"5\"", "caret 3"};
    QTest::newRow("typed into a run of equal characters")
        << QStringList{"text:11", "caret:1", "keys:1"}
        << QStringList{"replace 1 \"2,5\" by \"1\"", "caret 2", "caret 1", "insert 1 \"1\"", "caret 2"};
    QTest::newRow("Backspace in a run of equal characters")
        << QStringList{"text:111", "caret:2", "key:Backspace"}
        << QStringList{"replace 1 \"2,5\" by \"11\"", "caret 3", "caret 2", "remove 1 \"1\"", "caret 1"};
    QTest::newRow("new text with the same start") << QStringList{"text:12,75"}
                                                  << QStringList{"insert 3 \"7\"", "caret 5"};
    QTest::newRow("typed over a selection")
        << QStringList{"select:0,2", "keys:9"}
        << QStringList{"select 0-2 caret 2", "replace 0 \"12\" by \"9\"", "select none caret 1", "caret 1"};
    QTest::newRow("selection grows with Shift")
        << QStringList{"key:+Left", "key:+Left"} << QStringList{"select 3-4 caret 3", "select 2-4 caret 2"};
    QTest::newRow("same selection, caret at the other end")
        << QStringList{"select:1,2", "select:3,-2"} << QStringList{"select 1-3 caret 3", "select 1-3 caret 1"};
    QTest::newRow("undo of typing") << QStringList{"keys:7", "undo"}
                                    << QStringList{"insert 4 \"7\"", "caret 5", "remove 4 \"7\"", "caret 4"};
    // A character beyond 16 bits is never split in two.
    QTest::newRow("surrogate pair replaced")
        << QStringList{QStringLiteral("text:a\U0001F600"), QStringLiteral("text:a\U0001F601")}
        << QStringList{QStringLiteral("replace 0 \"12,5\" by \"a\U0001F600\""), "caret 3",
                       QStringLiteral("replace 1 \"\U0001F600\" by \"\U0001F601\"")};
    QTest::newRow("undo of two Backspaces at once")
        << QStringList{"key:Backspace", "key:Backspace", "undo"}
        << QStringList{"remove 3 \"5\"", "caret 3", "remove 2 \",\"", "caret 2", "insert 2 \",5\"", "caret 4"};
    QTest::newRow("nothing changes") << QStringList{"caret:4", "text:12,5", "select:4,0"} << QStringList{};
}

void EditAccessibilityTest::eventsTellEachChange() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    SKIP_UNLESS_LISTENING();
    Apply(edit_, steps);
    QCOMPARE(events, expected);
}

// A change while no tool listens is not told, and the text is not kept for
// comparing; the next change heard is told as the field's new value.
void EditAccessibilityTest::changesUnheardAreToldAsANewValue() {
    SKIP_UNLESS_LISTENING();
    QVERIFY(SetToolsListening(false));
    Apply(edit_, {"keys:7", "key:Backspace"});
    QVERIFY(SetToolsListening(true));
    Apply(edit_, {"keys:8", "keys:9"});
    QCOMPARE(events, (QStringList{"value \"12,58\"", "caret 5", "insert 5 \"9\"", "caret 6"}));
}

void EditAccessibilityTest::charactersArePlacedAsDrawn() {
    QAccessibleTextInterface* text = Accessible()->textInterface();
    edit_->repaint();
    const QRect field(edit_->mapToGlobal(QPoint(0, 0)), edit_->size());
    int previousRight = field.left();
    for (int i = 0; i < 4; ++i) {
        const QRect character = text->characterRect(i);
        QVERIFY2(field.contains(character), qPrintable(QString::number(i)));
        // Left to right; neighbours may share their edge pixel.
        QVERIFY2(character.left() >= previousRight, qPrintable(QString::number(i)));
        previousRight = character.right();
        QCOMPARE(text->offsetAtPoint(QPoint(character.left() + character.width() / 4, character.center().y())), i);
    }
    QCOMPARE(text->offsetAtPoint(QPoint(field.right() - 2, field.center().y())), 4);
    QCOMPARE(text->characterRect(4), QRect());

    // Of a long text only the stretch around the caret at its end is laid out.
    edit_->setText(QString(100000, QLatin1Char('7')));
    edit_->repaint();
    QVERIFY(field.contains(text->characterRect(99999)));
    QCOMPARE(text->characterRect(0), QRect());
}

DIZI_WIDGET_TEST_MAIN(EditAccessibilityTest)
#include "EditAccessibilityTest.moc"

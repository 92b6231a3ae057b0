// SPDX-License-Identifier: MIT
// Assistive tools see the input field as an editable text named by the short
// part of its hint, whose value is the field's text, with caret and
// selection; their edits reach the window as a paste does.
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Edit.h"
#include "qt/Hints.h"

// Asks Qt's accessibility layer about a TEdit and compares the answers, and the effect of the
// editing calls, with the field itself. QTest runs init() before each test function and each data
// row, so every case starts from a new, focused field holding "12,5"; the offsets and results
// expected of the lone field count on that text. The tests get at it through Accessible() and then
// read edit_ to see what really happened. Only the test of the window's fields drops this stage
// and queries a WindowFixture instead.
class EditAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersAsAnEditableText();
    void namedByHint_data();
    void namedByHint();
    void windowFieldsAreNamedByTheirHints();
    void editsReachTheWindowAsAPaste_data();
    void editsReachTheWindowAsAPaste();

private:
    // Qt keeps the interface in its own cache and owns it, so callers must not delete it.
    QAccessibleInterface* Accessible() const { return QAccessible::queryAccessibleInterface(edit_); }

    std::unique_ptr<QWidget> stage_;
    // A child of stage_ and deleted with it, so the pointer is stale from stage_.reset() until the
    // next init().
    TEdit* edit_ = nullptr;
};

void EditAccessibilityTest::init() {
    stage_ = std::make_unique<QWidget>();
    stage_->resize(200, 40);
    edit_ = new TEdit(stage_.get());
    edit_->setGeometry(10, 10, 50, 21);
    stage_->show();
    stage_->activateWindow();
    // Without an active window the field would not have the focus, and the check of state.focused
    // would fail.
    QVERIFY(QTest::qWaitForWindowActive(stage_.get()));
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->setText(QStringLiteral("12,5"));
}

void EditAccessibilityTest::cleanup() {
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
    // The end offset is excluded: 1 to 3 gives characters 1 and 2. A reversed range, as in the
    // next check, gives an empty string.
    QCOMPARE(text->text(1, 3), QStringLiteral("2,"));
    QCOMPARE(text->text(3, 1), QString());

    edit_->setSelection(3, -2);  // backwards: caret at the start
    QCOMPARE(text->cursorPosition(), 1);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    // The selection is reported with its lower end first, although it was made from 3 back to 1.
    QCOMPARE(QPair(start, end), QPair(1, 3));

    // The tool's calls move the field's own caret and selection.
    text->setSelection(0, 0, 2);
    QCOMPARE(edit_->selectedText(), QStringLiteral("12"));
    // Only the marking goes, not the marked characters; the text must still be "12,5" for the last
    // check to find "5" at 3.
    text->removeSelection(0);
    QVERIFY(!edit_->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(3);
    QCOMPARE(edit_->cursorPosition(), 3);
    // -2 asks about the caret.
    QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), QStringLiteral("5"));
    QCOMPARE(QPair(start, end), QPair(3, 4));
}

void EditAccessibilityTest::namedByHint_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("nothing") << "" << "" << "" << "";
    QTest::newRow("hint of one part") << "Anzahl" << "" << "Anzahl" << "";
    // The bar divides the hint: what stands before it becomes the name, what follows it the
    // description. A hint without a bar leaves the description empty.
    QTest::newRow("short and long hint") << "Kurs|aktueller Kaufkurs" << ""
                                         << "Kurs" << "aktueller Kaufkurs";
}

void EditAccessibilityTest::namedByHint() {
    QFETCH(QString, hint);
    QFETCH(QString, accessibleName);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The row without a hint leaves the property unset, so it covers a field that never got one.
    if (!hint.isEmpty()) edit_->setProperty(kHintProperty, hint);
    if (!accessibleName.isEmpty()) edit_->setAccessibleName(accessibleName);

    QCOMPARE(Accessible()->text(QAccessible::Name), name);
    QCOMPARE(Accessible()->text(QAccessible::Description), description);
}

void EditAccessibilityTest::windowFieldsAreNamedByTheirHints() {
    // From here on edit_ must not be used; the reset in cleanup() then finds nothing left to
    // delete.
    stage_.reset();
    WindowFixture window;
    QVERIFY(window.Show());
    // Each hint is of one part, so the name is the whole hint.
    const QStringList names = {"Anzahl des Aktienbestandes", "Kaufkurs des Aktienbestandes", "aktueller Kaufkurs",
                               "Anzahl der neu zu kaufenden Aktien"};
    const QList<TEdit*> edits = window.Edits();
    // Must come before the loop, which uses the index of a field to look up its name; names
    // therefore has to follow the order of Edits().
    QCOMPARE(edits.size(), names.size());
    for (qsizetype i = 0; i < edits.size(); ++i) {
        QCOMPARE(QAccessible::queryAccessibleInterface(edits[i])->text(QAccessible::Name), names[i]);
    }
}

void EditAccessibilityTest::editsReachTheWindowAsAPaste_data() {
    QTest::addColumn<QString>("call");  // insert, delete or replace
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");  // not used by insert
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    QTest::newRow("insert inside") << "insert" << 2 << 0 << "0" << "120,5";
    QTest::newRow("insert a letter, unfiltered") << "insert" << 0 << 0 << "x" << "x12,5";
    QTest::newRow("delete") << "delete" << 0 << 3 << "" << "5";
    // An empty range must neither alter the text nor report a change.
    QTest::newRow("delete nothing") << "delete" << 2 << 2 << "" << "12,5";
    QTest::newRow("replace") << "replace" << 0 << 2 << "7" << "7,5";
    // The end is cut back to the text's length: from 3 to 50 only the "5" is replaced, so "12,"
    // and "75" make "12,75".
    QTest::newRow("replace beyond the end") << "replace" << 3 << 50 << "75" << "12,75";
}

void EditAccessibilityTest::editsReachTheWindowAsAPaste() {
    QFETCH(QString, call);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, result);
    // Created after init() has set the text, so it counts only what the call below causes.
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
    // A replacement has to arrive as one change; a deletion and an insertion reported separately
    // would count two. A call that leaves "12,5" as it was must report none.
    const bool changed = result != QLatin1String("12,5");
    QCOMPARE(changes.size(), changed ? 1 : 0);
}

DIZI_WIDGET_TEST_MAIN(EditAccessibilityTest)
#include "EditAccessibilityTest.moc"

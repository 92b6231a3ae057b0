// SPDX-License-Identifier: MIT
// The keyboard in the four input fields: Tab and Enter move the focus, the
// character filter admits digits, the decimal separator and Backspace, and
// every other key does nothing at all. The window binds the handlers of each
// field by name, so the filter's cases run in every one of the four.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

namespace {
// Simulates key presses in the window's four input fields and checks text, caret, selection, focus
// and whether a recalculation ran. Qt Test calls each function ending in _data first and then runs
// its partner once per row, with init building a new window before the row and cleanup destroying
// it after. The tests bring a field into a known state, mark the results or attach a signal spy,
// press the key and compare. The marking has to come after the setup, because setting a text can
// itself recalculate. The enumerators double as indices into Edits() and kFieldNames, so their
// order must match both.
enum Field { Stueck, Kaufkurs, aktKurs, Zukauf };
const char* const kFieldNames[] = {"Stueck", "Kaufkurs", "aktKurs", "Zukauf"};
}

// Qt Test finds the tests through the meta-object, so they have to be private slots, and a _data
// function must carry the exact name of its test plus the suffix.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, not just once per test function.
    void init();
    void cleanup();

    void focusKeysMoveAndSelectTheWholeText_data();
    void focusKeysMoveAndSelectTheWholeText();
    void editingKeys_data();
    void editingKeys();
    void inertKeysChangeNothing_data();
    void inertKeysChangeNothing();
    void typedDecimalIsTheUsersSeparator_data();
    void typedDecimalIsTheUsersSeparator();

private:
    // Null except between init and cleanup, so no window outlives its row.
    std::unique_ptr<WindowFixture> window_;
};

// A new window per row keeps texts, focus and undo history from leaking into the next one. If the
// check in here fails, Qt Test does not run the test body for that row.
void KeyboardTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

// A failed QCOMPARE returns from the test body at once, so the teardown belongs here, where it
// runs after a failure too.
void KeyboardTest::cleanup() { window_.reset(); }

// The fields form a ring, 0 to 1 to 2 to 3 and back to 0. They are stored as int because the
// columns are declared as int, and the type given to QFETCH must match its column.
void KeyboardTest::focusKeysMoveAndSelectTheWholeText_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("to");

    const QString tab = QStringLiteral("\t");
    QTest::newRow("Tab Stueck") << int(Stueck) << Qt::Key_Tab << Qt::KeyboardModifiers() << tab << int(Kaufkurs);
    QTest::newRow("Tab Kaufkurs") << int(Kaufkurs) << Qt::Key_Tab << Qt::KeyboardModifiers() << tab << int(aktKurs);
    QTest::newRow("Tab aktKurs") << int(aktKurs) << Qt::Key_Tab << Qt::KeyboardModifiers() << tab << int(Zukauf);
    QTest::newRow("Tab Zukauf wraps") << int(Zukauf) << Qt::Key_Tab << Qt::KeyboardModifiers() << tab << int(Stueck);
    // X11 reports Shift+Tab as Backtab.
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    // Backwards round the ring: from field 0 to field 3.
    QTest::newRow("Shift+Tab Stueck wraps") << int(Stueck) << Qt::Key_Backtab << shift << tab << int(Zukauf);
    QTest::newRow("Shift+Tab Zukauf") << int(Zukauf) << Qt::Key_Backtab << shift << tab << int(aktKurs);
    QTest::newRow("Shift+Tab Kaufkurs") << int(Kaufkurs) << Qt::Key_Backtab << shift << tab << int(Stueck);

    const QString cr = QStringLiteral("\r");
    QTest::newRow("Enter Stueck") << int(Stueck) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Kaufkurs);
    QTest::newRow("Enter Kaufkurs") << int(Kaufkurs) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(aktKurs);
    QTest::newRow("Enter aktKurs") << int(aktKurs) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Zukauf);
    QTest::newRow("Enter Zukauf wraps") << int(Zukauf) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Stueck);
    // Unlike Shift+Tab, Shift+Enter still goes forward, from field 1 to field 2.
    QTest::newRow("Shift+Enter") << int(Kaufkurs) << Qt::Key_Return << shift << cr << int(aktKurs);
    // The character here is a line feed, not the carriage return of the other Enter rows, and it
    // must move the focus as well.
    QTest::newRow("Ctrl+Enter") << int(Zukauf) << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << QStringLiteral("\n") << int(Stueck);
    // The keypad key has a key code of its own, Key_Enter instead of Key_Return.
    QTest::newRow("keypad Enter") << int(aktKurs) << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << cr << int(Zukauf);
}

// The field that the focus enters has its whole text selected, so the next
// digit replaces it; no text changes and nothing is recalculated.
void KeyboardTest::focusKeysMoveAndSelectTheWholeText() {
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, to);

    const QList<TEdit*> edits = window_->Edits();
    // Four different texts, so the selected text also shows which field was selected: "22" can
    // only come from Kaufkurs.
    const QStringList texts = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("3,5"), QStringLiteral("44")};
    for (int i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
    // QLineEdit selects its whole text when it gets the focus by Tab; this neutral reason avoids
    // that during the setup.
    edits[from]->setFocus(Qt::OtherFocusReason);
    // A selection left over from the setup would let the check of selectedText() pass even if the
    // key had selected nothing.
    for (TEdit* edit : edits) edit->setCursorPosition(0);  // nothing selected anywhere
    window_->MarkResults();

    window_->Press(key, modifiers, text);

    // Comparing names instead of pointers makes a failure say which field had the focus.
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edits[to]));
    QCOMPARE(edits[to]->selectedText(), texts[to]);
    for (int i = 0; i < 4; ++i) QCOMPARE(edits[i]->text(), texts[i]);
    QVERIFY(window_->ResultsStillMarked());
    QVERIFY(window_->errors.isEmpty());
}

void KeyboardTest::editingKeys_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");  // the caret where nothing is selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    // Example: "1234" with start 1 and length 2 has "23" selected; typing 9 gives "194" with the
    // caret at 2. The filter looks at single characters, not at the number as a whole, so a second
    // comma is accepted and "1,5" becomes "1,5,". The expected texts contain a comma, so the rows
    // need a locale with that separator.
    const struct {
        const char* name;
        const char* before;
        int selectionStart;
        int selectionLength;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* after;
        int caret;
    } cases[] = {
        {"digit at the caret", "12", 1, 0, Qt::Key_7, none, "7", "172", 2},
        {"digit replaces the selection", "1234", 1, 2, Qt::Key_9, none, "9", "194", 2},
        {"keypad digit", "", 0, 0, Qt::Key_3, keypad, "3", "3", 1},
        {"comma", "12", 2, 0, Qt::Key_Comma, none, ",", "12,", 3},
        {"full stop becomes comma", "12", 2, 0, Qt::Key_Period, none, ".", "12,", 3},
        {"keypad decimal key", "12", 2, 0, Qt::Key_Period, keypad, ".", "12,", 3},
        {"comma as first character", "", 0, 0, Qt::Key_Comma, none, ",", ",", 1},
        {"second comma", "1,5", 3, 0, Qt::Key_Comma, none, ",", "1,5,", 4},
        {"Backspace before the caret", "125", 2, 0, Qt::Key_Backspace, none, "\b", "15", 1},
        {"Backspace the selection", "1234", 1, 2, Qt::Key_Backspace, none, "\b", "14", 1},
        {"Ctrl+H", "125", 3, 0, Qt::Key_H, ctrl, "\b", "12", 2},
        {"Backspace at the start", "12", 0, 0, Qt::Key_Backspace, none, "\b", "12", 0},
    };
    // 12 cases in 4 fields give 48 rows; the field's name in front keeps the row names distinct.
    for (int field : {Stueck, Kaufkurs, aktKurs, Zukauf}) {
        for (const auto& c : cases) {
            QTest::addRow("%s, %s", kFieldNames[field], c.name)
                << field << QString::fromLatin1(c.before) << c.selectionStart << c.selectionLength << c.key
                << c.modifiers << QString::fromLatin1(c.text) << QString::fromLatin1(c.after) << c.caret;
        }
    }
}

// A key that changes the text runs exactly one recalculation; one that
// leaves it as it was runs none.
void KeyboardTest::editingKeys() {
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, caret);

    TEdit* edit = window_->Edits()[field];
    // The focus comes first because getting it by Tab may select the text, and setText moves the
    // caret. The selection or caret set last is what the key meets.
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(before);
    edit->setSelection(selectionStart, selectionLength);
    // Length 0 means a bare caret: start 1 in "12" puts it between the two digits.
    if (selectionLength == 0) edit->setCursorPosition(selectionStart);
    window_->MarkResults();
    // Attached after setText, so that only the key's own changes are counted.
    QSignalSpy changes(edit, &TEdit::OnChange);

    window_->Press(key, modifiers, text);

    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), caret);
    QVERIFY(!edit->hasSelectedText());
    const bool changed = after != before;
    // Replacing a selection counts as one change, not as a deletion plus an insertion. The
    // expected 0 occurs only for Backspace at the start of the text.
    QCOMPARE(changes.count(), changed ? 1 : 0);
    QCOMPARE(window_->ResultsStillMarked(), !changed);
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));
}

void KeyboardTest::inertKeysChangeNothing_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);

    // Each with the text that X11 gives for it.
    const struct {
        const char* name;
        Qt::Key key;
        const char* text;
    } navigation[] = {
        {"Left", Qt::Key_Left, ""},         {"Right", Qt::Key_Right, ""},
        {"Up", Qt::Key_Up, ""},             {"Down", Qt::Key_Down, ""},
        {"Home", Qt::Key_Home, ""},         {"End", Qt::Key_End, ""},
        {"PageUp", Qt::Key_PageUp, ""},     {"PageDown", Qt::Key_PageDown, ""},
        {"Delete", Qt::Key_Delete, "\x7f"}, {"Insert", Qt::Key_Insert, ""},
    };
    // Each of the 10 navigation keys is combined with each of these 4 sets, which gives 40
    // entries.
    const struct {
        const char* prefix;
        Qt::KeyboardModifiers modifiers;
    } modifierSets[] = {{"", none}, {"Shift+", shift}, {"Ctrl+", ctrl}, {"Ctrl+Shift+", ctrl | shift}};
    struct Key {
        // Owns its characters, since prefix and name are joined in a temporary that a plain
        // pointer would outlive.
        QByteArray name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    QList<Key> keys;
    for (const auto& m : modifierSets) {
        for (const auto& n : navigation) {
            keys.append({QByteArray(m.prefix) + n.name, n.key, m.modifiers, QString::fromLatin1(n.text)});
        }
    }

    // Some keyboards send Delete without a character.
    keys.append({"Delete, no character", Qt::Key_Delete, none, QString()});
    keys.append({"Shift+Delete, no character", Qt::Key_Delete, shift, QString()});
    // Ctrl with a letter arrives as the control character numbered by the letter's place in the
    // alphabet: C is 3, V is 22 or 0x16, Z is 26 or 0x1a. By the same rule Ctrl+H is 8, the
    // Backspace character, which is why it edits and is not listed here.
    keys.append({"Ctrl+C", Qt::Key_C, ctrl, QStringLiteral("\x03")});
    keys.append({"Ctrl+V", Qt::Key_V, ctrl, QStringLiteral("\x16")});
    keys.append({"Ctrl+X", Qt::Key_X, ctrl, QStringLiteral("\x18")});
    keys.append({"Ctrl+Z", Qt::Key_Z, ctrl, QStringLiteral("\x1a")});
    keys.append({"Ctrl+A", Qt::Key_A, ctrl, QStringLiteral("\x01")});
    // Carries the same character as plain Tab, so only the modifier tells the two apart.
    keys.append({"Ctrl+Tab", Qt::Key_Tab, ctrl, QStringLiteral("\t")});
    keys.append({"Ctrl+Backspace", Qt::Key_Backspace, ctrl, QString()});
    keys.append({"Paste key", Qt::Key_Paste, none, QString()});
    keys.append({"Copy key", Qt::Key_Copy, none, QString()});
    keys.append({"Cut key", Qt::Key_Cut, none, QString()});
    keys.append({"Undo key", Qt::Key_Undo, none, QString()});
    keys.append({"Escape", Qt::Key_Escape, none, QStringLiteral("\x1b")});
    keys.append({"Alt+F4", Qt::Key_F4, alt, QString()});
    keys.append({"F1", Qt::Key_F1, none, QString()});
    keys.append({"letter a", Qt::Key_A, none, QStringLiteral("a")});
    keys.append({"letter E", Qt::Key_E, shift, QStringLiteral("E")});
    keys.append({"blank", Qt::Key_Space, none, QStringLiteral(" ")});
    keys.append({"minus", Qt::Key_Minus, none, QStringLiteral("-")});
    keys.append({"plus", Qt::Key_Plus, shift, QStringLiteral("+")});
    keys.append({"umlaut", Qt::Key_Adiaeresis, none, QStringLiteral("ä")});
    // GroupSwitchModifier is AltGr; the key code is that of the letter E, the character is not.
    keys.append({"euro sign", Qt::Key_E, Qt::KeyboardModifiers(Qt::GroupSwitchModifier), QStringLiteral("€")});

    // 40 navigation entries and 23 others make 63 keys, so 252 rows over the four fields.
    for (int field : {Stueck, Kaufkurs, aktKurs, Zukauf}) {
        for (const Key& k : keys) {
            QTest::addRow("%s, %s", kFieldNames[field], k.name.constData()) << field << k.key << k.modifiers << k.text;
        }
    }
}

// Text, caret, selection and clipboard stay as they were, nothing is
// recalculated and the window stays open.
void KeyboardTest::inertKeysChangeNothing() {
    QFETCH(int, field);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    TEdit* edit = window_->Edits()[field];
    edit->setFocus(Qt::TabFocusReason);
    window_->Type(QStringLiteral("1234"));  // typed, so that there is something to undo
    // Selecting from 1 over 2 characters leaves the caret at 3, so a key that moves it or drops
    // the selection is noticed.
    edit->setSelection(1, 2);               // "23" selected, caret after it
    // Differs from the selection so that both directions show: a paste would turn the text into
    // "17774", a copy or cut would put "23" on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("777"));
    window_->MarkResults();

    window_->Press(key, modifiers, text);

    QCOMPARE(edit->text(), QStringLiteral("1234"));
    QCOMPARE(edit->selectionStart(), 1);
    QCOMPARE(edit->selectedText(), QStringLiteral("23"));
    // Start and selected text alone would not reveal a caret that had jumped to the other end of
    // the same selection.
    QCOMPARE(edit->cursorPosition(), 3);
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("777"));
    QVERIFY(window_->ResultsStillMarked());
    // For keys such as Escape and Alt+F4, which could close a window.
    QVERIFY(window_->form().isVisible());
    QVERIFY(window_->errors.isEmpty());
}

void KeyboardTest::typedDecimalIsTheUsersSeparator_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    QTest::newRow("full stop") << Qt::Key_Period << Qt::KeyboardModifiers() << ".";
    QTest::newRow("comma") << Qt::Key_Comma << Qt::KeyboardModifiers() << ",";
    QTest::newRow("keypad decimal") << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << ".";
}

// Typing 1, 2, the decimal key and 5 gives 12.5 written with the user's
// separator, four recalculations, and a value the recalculation can read.
void KeyboardTest::typedDecimalIsTheUsersSeparator() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    const QString separator = qEnvironmentVariable("DIZI_EXPECTED_SEPARATOR");
    // An unset variable yields an empty string of size 0 and stops the test here, before a missing
    // separator could make "125" the expected text.
    QVERIFY2(separator.size() == 1, "DIZI_EXPECTED_SEPARATOR names the separator of the test's locale");

    TForm_Tarvanel& form = window_->form();
    // The second factor is set before the spy exists and in another field, so it does not add to
    // the count.
    form.Edit_BestandKaufkurs->setText(QStringLiteral("2"));
    form.Edit_BestandStueck->setFocus(Qt::TabFocusReason);
    QSignalSpy changes(form.Edit_BestandStueck, &TEdit::OnChange);

    window_->Type(QStringLiteral("12"));
    window_->Press(key, modifiers, text);
    window_->Type(QStringLiteral("5"));

    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("12") + separator + QStringLiteral("5"));
    // One change for each of the four keys: 1, 2, the separator and 5.
    QCOMPARE(changes.count(), 4);
    // 12.5 times 2 is 25, a whole number, so the expected result contains no separator and holds
    // in each locale the test is run in.
    QCOMPARE(form.Label_BestandAkteinwert->text(), QStringLiteral("25"));
    QVERIFY(window_->errors.isEmpty());
}

DIZI_WIDGET_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

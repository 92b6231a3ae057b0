// SPDX-License-Identifier: MIT
// The keyboard in the four input fields: Tab and Enter move the focus, the
// character filter admits digits, the decimal separator and Backspace, and
// every other key does nothing at all.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

namespace {
enum Field { Stueck, Kaufkurs, aktKurs, Zukauf };
}

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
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
    std::unique_ptr<WindowFixture> window_;
};

void KeyboardTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void KeyboardTest::cleanup() { window_.reset(); }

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
    QTest::newRow("Shift+Tab Stueck wraps") << int(Stueck) << Qt::Key_Backtab << shift << tab << int(Zukauf);
    QTest::newRow("Shift+Tab Zukauf") << int(Zukauf) << Qt::Key_Backtab << shift << tab << int(aktKurs);
    QTest::newRow("Shift+Tab Kaufkurs") << int(Kaufkurs) << Qt::Key_Backtab << shift << tab << int(Stueck);

    const QString cr = QStringLiteral("\r");
    QTest::newRow("Enter Stueck") << int(Stueck) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Kaufkurs);
    QTest::newRow("Enter Kaufkurs") << int(Kaufkurs) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(aktKurs);
    QTest::newRow("Enter aktKurs") << int(aktKurs) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Zukauf);
    QTest::newRow("Enter Zukauf wraps") << int(Zukauf) << Qt::Key_Return << Qt::KeyboardModifiers() << cr << int(Stueck);
    QTest::newRow("Shift+Enter") << int(Kaufkurs) << Qt::Key_Return << shift << cr << int(aktKurs);
    QTest::newRow("Ctrl+Enter") << int(Zukauf) << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << QStringLiteral("\n") << int(Stueck);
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
    const QStringList texts = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("3,5"), QStringLiteral("44")};
    for (int i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
    edits[from]->setFocus(Qt::OtherFocusReason);
    for (TEdit* edit : edits) edit->setCursorPosition(0);  // nothing selected anywhere
    window_->MarkResults();

    window_->Press(key, modifiers, text);

    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edits[to]));
    QCOMPARE(edits[to]->selectedText(), texts[to]);
    for (int i = 0; i < 4; ++i) QCOMPARE(edits[i]->text(), texts[i]);
    QVERIFY(window_->ResultsStillMarked());
    QVERIFY(window_->errors.isEmpty());
}

void KeyboardTest::editingKeys_data() {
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
    const QString bs = QStringLiteral("\b");
    QTest::newRow("digit at the caret") << "12" << 1 << 0 << Qt::Key_7 << none << "7" << "172" << 2;
    QTest::newRow("digit replaces the selection") << "1234" << 1 << 2 << Qt::Key_9 << none << "9" << "194" << 2;
    QTest::newRow("keypad digit") << "" << 0 << 0 << Qt::Key_3 << keypad << "3" << "3" << 1;
    QTest::newRow("comma") << "12" << 2 << 0 << Qt::Key_Comma << none << "," << "12," << 3;
    QTest::newRow("full stop becomes comma") << "12" << 2 << 0 << Qt::Key_Period << none << "." << "12," << 3;
    QTest::newRow("keypad decimal key") << "12" << 2 << 0 << Qt::Key_Period << keypad << "." << "12," << 3;
    QTest::newRow("comma as first character") << "" << 0 << 0 << Qt::Key_Comma << none << "," << "," << 1;
    QTest::newRow("second comma") << "1,5" << 3 << 0 << Qt::Key_Comma << none << "," << "1,5," << 4;
    QTest::newRow("Backspace before the caret") << "125" << 2 << 0 << Qt::Key_Backspace << none << bs << "15" << 1;
    QTest::newRow("Backspace the selection") << "1234" << 1 << 2 << Qt::Key_Backspace << none << bs << "14" << 1;
    QTest::newRow("Ctrl+H") << "125" << 3 << 0 << Qt::Key_H << Qt::KeyboardModifiers(Qt::ControlModifier) << bs
                            << "12" << 2;
    QTest::newRow("Backspace at the start") << "12" << 0 << 0 << Qt::Key_Backspace << none << bs << "12" << 0;
}

// A key that changes the text runs exactly one recalculation; one that
// leaves it as it was runs none.
void KeyboardTest::editingKeys() {
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(int, caret);

    TEdit* edit = window_->form().Edit_BestandStueck;
    edit->setText(before);
    edit->setSelection(selectionStart, selectionLength);
    if (selectionLength == 0) edit->setCursorPosition(selectionStart);
    window_->MarkResults();
    QSignalSpy changes(edit, &TEdit::OnChange);

    window_->Press(key, modifiers, text);

    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), caret);
    QVERIFY(!edit->hasSelectedText());
    const bool changed = after != before;
    QCOMPARE(changes.count(), changed ? 1 : 0);
    QCOMPARE(window_->ResultsStillMarked(), !changed);
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));
}

void KeyboardTest::inertKeysChangeNothing_data() {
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
    const struct {
        const char* prefix;
        Qt::KeyboardModifiers modifiers;
    } modifierSets[] = {{"", none}, {"Shift+", shift}, {"Ctrl+", ctrl}, {"Ctrl+Shift+", ctrl | shift}};
    for (const auto& m : modifierSets) {
        for (const auto& n : navigation) {
            QTest::addRow("%s%s", m.prefix, n.name) << n.key << m.modifiers << QString::fromLatin1(n.text);
        }
    }

    // Some keyboards send Delete without a character.
    QTest::newRow("Delete, no character") << Qt::Key_Delete << none << "";
    QTest::newRow("Shift+Delete, no character") << Qt::Key_Delete << shift << "";
    QTest::newRow("Ctrl+C") << Qt::Key_C << ctrl << "\x03";
    QTest::newRow("Ctrl+V") << Qt::Key_V << ctrl << "\x16";
    QTest::newRow("Ctrl+X") << Qt::Key_X << ctrl << "\x18";
    QTest::newRow("Ctrl+Z") << Qt::Key_Z << ctrl << "\x1a";
    QTest::newRow("Ctrl+A") << Qt::Key_A << ctrl << "\x01";
    QTest::newRow("Ctrl+Tab") << Qt::Key_Tab << ctrl << "\t";
    QTest::newRow("Ctrl+Backspace") << Qt::Key_Backspace << ctrl << "";
    QTest::newRow("Paste key") << Qt::Key_Paste << none << "";
    QTest::newRow("Copy key") << Qt::Key_Copy << none << "";
    QTest::newRow("Cut key") << Qt::Key_Cut << none << "";
    QTest::newRow("Undo key") << Qt::Key_Undo << none << "";
    QTest::newRow("Escape") << Qt::Key_Escape << none << "\x1b";
    QTest::newRow("Alt+F4") << Qt::Key_F4 << alt << "";
    QTest::newRow("F1") << Qt::Key_F1 << none << "";
    QTest::newRow("letter a") << Qt::Key_A << none << "a";
    QTest::newRow("letter E") << Qt::Key_E << shift << "E";
    QTest::newRow("blank") << Qt::Key_Space << none << " ";
    QTest::newRow("minus") << Qt::Key_Minus << none << "-";
    QTest::newRow("plus") << Qt::Key_Plus << shift << "+";
    QTest::newRow("umlaut") << Qt::Key_Adiaeresis << none << QStringLiteral("ä");
    QTest::newRow("euro sign") << Qt::Key_E << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << QStringLiteral("€");
}

// Text, caret, selection and clipboard stay as they were, nothing is
// recalculated and the window stays open.
void KeyboardTest::inertKeysChangeNothing() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    TEdit* edit = window_->form().Edit_BestandKaufkurs;
    edit->setFocus(Qt::TabFocusReason);
    window_->Type(QStringLiteral("1234"));  // typed, so that there is something to undo
    edit->setSelection(1, 2);               // "23" selected, caret after it
    QApplication::clipboard()->setText(QStringLiteral("777"));
    window_->MarkResults();

    window_->Press(key, modifiers, text);

    QCOMPARE(edit->text(), QStringLiteral("1234"));
    QCOMPARE(edit->selectionStart(), 1);
    QCOMPARE(edit->selectedText(), QStringLiteral("23"));
    QCOMPARE(edit->cursorPosition(), 3);
    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("777"));
    QVERIFY(window_->ResultsStillMarked());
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
    QVERIFY2(separator.size() == 1, "DIZI_EXPECTED_SEPARATOR names the separator of the test's locale");

    TForm_Tarvanel& form = window_->form();
    form.Edit_BestandKaufkurs->setText(QStringLiteral("2"));
    form.Edit_BestandStueck->setFocus(Qt::TabFocusReason);
    QSignalSpy changes(form.Edit_BestandStueck, &TEdit::OnChange);

    window_->Type(QStringLiteral("12"));
    window_->Press(key, modifiers, text);
    window_->Type(QStringLiteral("5"));

    QCOMPARE(form.Edit_BestandStueck->text(), QStringLiteral("12") + separator + QStringLiteral("5"));
    QCOMPARE(changes.count(), 4);
    QCOMPARE(form.Label_BestandAkteinwert->text(), QStringLiteral("25"));
    QVERIFY(window_->errors.isEmpty());
}

DIZI_WIDGET_TEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"

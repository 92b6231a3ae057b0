// SPDX-License-Identifier: MIT
// Ctrl, Alt or Super with a character key types nothing into a field, as on
// the keyboard the window was made for: the window system hands such keys
// over with the plain character as their text, which must not reach the
// field. Plain and Shift-ed keys, the keypad, AltGr and Ctrl+H still type.
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class ModifierKeysTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modifiersDecideWhetherAKeyTypes_data();
    void modifiersDecideWhetherAKeyTypes();

private:
    std::unique_ptr<WindowFixture> window_;
};

void ModifierKeysTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void ModifierKeysTest::cleanup() { window_.reset(); }

void ModifierKeysTest::modifiersDecideWhetherAKeyTypes_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");   // as X11 delivers it
    QTest::addColumn<QString>("after");  // the field held "12", caret at the end

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    const Qt::KeyboardModifiers super(Qt::MetaModifier);
    const QString bs = QStringLiteral("\b");

    // Nothing typed, nothing deleted.
    QTest::newRow("Ctrl+1") << Qt::Key_1 << ctrl << "1" << "12";
    QTest::newRow("Ctrl+.") << Qt::Key_Period << ctrl << "." << "12";
    QTest::newRow("Ctrl+,") << Qt::Key_Comma << ctrl << "," << "12";
    QTest::newRow("Ctrl+keypad 1") << Qt::Key_1 << (ctrl | Qt::KeypadModifier) << "1" << "12";
    QTest::newRow("Ctrl+Shift+1") << Qt::Key_Exclam << (ctrl | Qt::ShiftModifier) << "!" << "12";
    QTest::newRow("Ctrl+Backspace") << Qt::Key_Backspace << ctrl << bs << "12";
    QTest::newRow("Alt+1") << Qt::Key_1 << alt << "1" << "12";
    QTest::newRow("Alt+.") << Qt::Key_Period << alt << "." << "12";
    QTest::newRow("Alt+Backspace") << Qt::Key_Backspace << alt << bs << "12";
    QTest::newRow("Super+1") << Qt::Key_1 << super << "1" << "12";
    QTest::newRow("Super+.") << Qt::Key_Period << super << "." << "12";
    QTest::newRow("Ctrl+Super+1") << Qt::Key_1 << (ctrl | super) << "1" << "12";

    // Still typed.
    QTest::newRow("plain 1") << Qt::Key_1 << none << "1" << "121";
    QTest::newRow("keypad .") << Qt::Key_Period << Qt::KeyboardModifiers(Qt::KeypadModifier) << "." << "12,";
    QTest::newRow("Shift+, (a layout's comma)") << Qt::Key_Comma << Qt::KeyboardModifiers(Qt::ShiftModifier) << ","
                                                << "12,";
    QTest::newRow("AltGr as Ctrl+Alt") << Qt::Key_Comma << (ctrl | alt) << "," << "12,";
    QTest::newRow("AltGr as group switch") << Qt::Key_3 << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "3"
                                           << "123";
    QTest::newRow("Ctrl+H, control text") << Qt::Key_H << ctrl << bs << "1";
    QTest::newRow("Ctrl+H, letter text") << Qt::Key_H << ctrl << "h" << "1";
    QTest::newRow("Ctrl+Shift+H") << Qt::Key_H << (ctrl | Qt::ShiftModifier) << "H" << "1";
}

void ModifierKeysTest::modifiersDecideWhetherAKeyTypes() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, after);

    TEdit* edit = window_->form().Edit_BestandStueck;
    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    QSignalSpy changes(edit, &TEdit::OnChange);

    window_->Press(key, modifiers, text);

    QCOMPARE(edit->text(), after);
    QCOMPARE(changes.count(), after == QLatin1String("12") ? 0 : 1);
    QCOMPARE(NameOf(QApplication::focusWidget()), QStringLiteral("Edit_BestandStueck"));
}

DIZI_WIDGET_TEST_MAIN(ModifierKeysTest)
#include "ModifierKeysTest.moc"

// SPDX-License-Identifier: MIT
// The mouse in the input fields: a left click only places the caret, a right
// click selects the whole text and opens the field's context menu, whose
// paste is the one way to put unfiltered text into a field: its first line,
// up to the field's length limit. The middle button pastes nothing (the
// keyboard's paste keys are in KeyboardTest).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class MouseAndPasteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftClickPlacesTheCaretOnly();
    void contextMenuPasteIsUnfiltered_data();
    void contextMenuPasteIsUnfiltered();
    void middleClickPastesNothing();

private:
    std::unique_ptr<WindowFixture> window_;
};

void MouseAndPasteTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void MouseAndPasteTest::cleanup() { window_.reset(); }

void MouseAndPasteTest::leftClickPlacesTheCaretOnly() {
    TEdit* edit = window_->form().Edit_aktKurs;
    edit->setText(QStringLiteral("12345"));
    window_->MarkResults();

    window_->Click(edit, Qt::LeftButton);

    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(edit));
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->text(), QStringLiteral("12345"));
    QVERIFY(window_->ResultsStillMarked());
}

void MouseAndPasteTest::contextMenuPasteIsUnfiltered_data() {
    QTest::addColumn<QString>("clipboard");
    // In the order of WindowFixture::ResultCaptions().
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("error");  // empty for none

    // Shares held 1, purchase price 10, current price 5; the paste goes into
    // Edit_Zukauf.
    const QStringList firstFour = {"10", "5", "-50,00  ", "-5", "", "", "", "", ""};
    QTest::newRow("letters") << "abc" << firstFour << "'abc' ist kein gültiger Gleitkommawert.";
    QTest::newRow("full stop") << "1.5" << firstFour << "'1.5' ist kein gültiger Gleitkommawert.";
    QTest::newRow("leading blank") << " 3"
                                   << QStringList{"10", "5", "-50,00  ", "-5", "15", "4", "20", "-20,00  ", "6,25    "}
                                   << "";
    // A field keeps 5,000 characters, the rest of a paste is cut: 4,999
    // zeros and a 5, then digits that are cut off.
    QTest::newRow("longer than the limit")
        << QString(4'999, QLatin1Char('0')) + QStringLiteral("5999")
        << QStringList{"10", "5", "-50,00  ", "-5", "25", "6", "30", "-14,29  ", "5,83    "} << "";
    // A copied spreadsheet cell ends with a line break, which ends the paste.
    QTest::newRow("line break") << "3\r\n4"
                                << QStringList{"10", "5", "-50,00  ", "-5", "15", "4", "20", "-20,00  ", "6,25    "}
                                << "";
    // A minus sign makes the divisor of the per cent after the purchase zero.
    QTest::newRow("minus sign") << "-2" << QStringList{"10", "5", "-50,00  ", "-5", "-10", "-1", "-5", "", ""}
                                << "Gleitkommadivision durch Null.";
}

// The right click gives the field the focus with its whole text selected, so
// the paste replaces the text; the recalculation then runs on it as typed.
void MouseAndPasteTest::contextMenuPasteIsUnfiltered() {
    QFETCH(QString, clipboard);
    QFETCH(QStringList, captions);
    QFETCH(QString, error);
    TForm_Tarvanel& form = window_->form();
    form.Edit_BestandStueck->setText(QStringLiteral("1"));
    form.Edit_BestandKaufkurs->setText(QStringLiteral("10"));
    form.Edit_aktKurs->setText(QStringLiteral("5"));
    form.Edit_Zukauf->setText(QStringLiteral("77"));
    QApplication::clipboard()->setText(clipboard);

    window_->Click(form.Edit_Zukauf, Qt::RightButton);

    QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(form.Edit_Zukauf));
    QCOMPARE(form.Edit_Zukauf->selectedText(), QStringLiteral("77"));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu != nullptr, "the right click opens the field's context menu");
    QAction* paste = PasteAction(menu);
    QVERIFY(paste != nullptr);
    QVERIFY(paste->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());

    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // Up to the first line break, and at most 5,000 characters.
    const QString kept = clipboard.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).left(5'000);
    QCOMPARE(form.Edit_Zukauf->text().size(), kept.size());
    QCOMPARE(form.Edit_Zukauf->text(), kept);
    QCOMPARE(window_->ResultCaptions(), captions);
    if (error.isEmpty()) {
        QVERIFY(window_->errors.isEmpty());
    } else {
        QCOMPARE(window_->errors.size(), 1);
        QCOMPARE(window_->errors[0].message, error);
    }
}

// The middle button's paste of the primary selection is switched off.
void MouseAndPasteTest::middleClickPastesNothing() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        QSKIP("this platform has no primary selection to paste from");
    }
    clipboard->setText(QStringLiteral("777"), QClipboard::Selection);
    TEdit* edit = window_->form().Edit_BestandStueck;
    edit->setText(QStringLiteral("12"));
    window_->MarkResults();

    window_->Click(edit, Qt::MiddleButton);

    QCOMPARE(edit->text(), QStringLiteral("12"));
    QVERIFY(window_->ResultsStillMarked());
}

DIZI_WIDGET_TEST_MAIN(MouseAndPasteTest)
#include "MouseAndPasteTest.moc"

// SPDX-License-Identifier: MIT
// Whole examples typed into the window: the handlers reach the right fields,
// every caption lands in its own label and the colours go to the three
// gain/loss labels.
#include <QColor>
#include <QTest>

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "qt/Colours.h"

class TypedExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedExample_data();
    void typedExample();
    void coloursFollowTheLatestRun();

private:
    QColor ColourOf(const TLabel* label) const { return label->palette().color(QPalette::WindowText); }
    // Types the four inputs, moving on with Tab.
    void TypeInputs(const QStringList& inputs);

    std::unique_ptr<WindowFixture> window_;
};

void TypedExamplesTest::init() {
    window_ = std::make_unique<WindowFixture>();
    QVERIFY(window_->Show());
}

void TypedExamplesTest::cleanup() { window_.reset(); }

void TypedExamplesTest::TypeInputs(const QStringList& inputs) {
    for (int i = 0; i < inputs.size(); ++i) {
        if (i > 0) window_->Press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        window_->Type(inputs[i]);
    }
}

void TypedExamplesTest::typedExample_data() {
    QTest::addColumn<QStringList>("inputs");  // shares held, purchase price, current price, shares to buy
    // In the order of WindowFixture::ResultCaptions(): purchase value, current
    // value, per cent, euro, new shares' value, shares after, value after,
    // per cent after, average price.
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QColor>("current");  // per cent and euro
    QTest::addColumn<QColor>("after");

    QTest::newRow("loss: 100 at 10, now 8, buy 50")
        << QStringList{"100", "10", "8", "50"}
        << QStringList{"1000", "800", "-20,00  ", "-200", "400", "150", "1200", "-14,29  ", "9,33    "} << QColorOf(clRed)
        << QColorOf(clRed);
    QTest::newRow("gain: 10 at 20, now 25, buy 10")
        << QStringList{"10", "20", "25", "10"}
        << QStringList{"200", "250", "25,00   ", "50", "250", "20", "500", "11,11   ", "22,50   "} << QColorOf(clGreen)
        << QColorOf(clGreen);
    QTest::newRow("decimals: 2,5 at 10,4, now 12,48, buy 0,5")
        << QStringList{"2,5", "10,4", "12,48", "0,5"}
        << QStringList{"26", "31,2", "20,00   ", "5,2", "6,24", "3", "37,44", "16,13   ", "10,75   "} << QColorOf(clGreen)
        << QColorOf(clGreen);
}

void TypedExamplesTest::typedExample() {
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, captions);
    QFETCH(QColor, current);
    QFETCH(QColor, after);
    TForm_Tarvanel& form = window_->form();

    TypeInputs(inputs);

    QCOMPARE(window_->ResultCaptions(), captions);
    QCOMPARE(ColourOf(form.Label_aktWertUnterschied), current);
    QCOMPARE(ColourOf(form.Label_aktWertKurs), current);
    QCOMPARE(ColourOf(form.Label_BestNcachZukaufProzent), after);
    QVERIFY(window_->errors.isEmpty());
    for (int i = 0; i < 4; ++i) QCOMPARE(window_->Edits()[i]->text(), inputs[i]);
}

// Deleting the current price empties the gain/loss captions but leaves them
// red; a price that gives a gain turns them green again.
void TypedExamplesTest::coloursFollowTheLatestRun() {
    TForm_Tarvanel& form = window_->form();
    TypeInputs({"100", "10", "8"});
    QCOMPARE(ColourOf(form.Label_aktWertKurs), QColorOf(clRed));

    window_->Press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCOMPARE(form.Label_aktWertKurs->text(), QString());
    QCOMPARE(ColourOf(form.Label_aktWertUnterschied), QColorOf(clRed));
    QCOMPARE(ColourOf(form.Label_aktWertKurs), QColorOf(clRed));

    window_->Type(QStringLiteral("12"));
    QCOMPARE(form.Label_aktWertKurs->text(), QStringLiteral("200"));
    QCOMPARE(ColourOf(form.Label_aktWertUnterschied), QColorOf(clGreen));
    QCOMPARE(ColourOf(form.Label_aktWertKurs), QColorOf(clGreen));
}

DIZI_WIDGET_TEST_MAIN(TypedExamplesTest)
#include "TypedExamplesTest.moc"

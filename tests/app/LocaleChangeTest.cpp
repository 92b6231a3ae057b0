// SPDX-License-Identifier: MIT
// The decimal separator is read again when the user's regional settings
// change: after the change, the decimal keys type the new separator and the
// recalculation reads and writes it; until then the old one stays.
//
// Qt learns of a new setting from the platform and then sends LocaleChange;
// the test stands in for the platform with a system locale of its own
// (Qt's private QSystemLocale, Debian package qt6-base-private-dev) and
// skips without it.
#include <QApplication>
#include <QTest>
#include <memory>
#include <type_traits>
#ifdef DIZI_QT_SYSTEM_LOCALE
#include <QtCore/private/qlocale_p.h>
#endif

#include "WidgetTestMain.h"
#include "WindowFixture.h"
#include "calc/NumberText.h"

namespace {
#ifdef DIZI_QT_SYSTEM_LOCALE
// The user's settings with another decimal symbol; everything else as the
// locale the test was started in.
// The query's argument as this Qt declares it: by value in Qt 6.4 (Debian
// 12), as an rvalue in Qt 6.8 (Debian 13).
using QueryArgument =
    std::conditional_t<std::is_same_v<decltype(&QSystemLocale::query),
                                      QVariant (QSystemLocale::*)(QSystemLocale::QueryType, QVariant&&) const>,
                       QVariant&&, QVariant>;

class SettingsWithDecimalSymbol : public QSystemLocale {
public:
    explicit SettingsWithDecimalSymbol(QString symbol) : symbol_(std::move(symbol)) {}
    QVariant query(QueryType type, QueryArgument in) const override {
        if (type == DecimalPoint) return symbol_;
        return QSystemLocale::query(type, std::move(in));
    }

private:
    QString symbol_;
};

void AnnounceLocaleChange() {
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
}
#endif
}  // namespace

class LocaleChangeTest : public QObject {
    Q_OBJECT

private slots:
    void separatorFollowsTheSettings_data();
    void separatorFollowsTheSettings();
};

void LocaleChangeTest::separatorFollowsTheSettings_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("typed");  // 1, the full stop, 5
    QTest::addColumn<QString>("value");  // 1,5 times 2

    QTest::newRow("full stop") << "." << "1.5" << "3";
    // A symbol of two characters cannot be typed: the full stop stands in.
    QTest::newRow("two characters") << QStringLiteral("\u066B\u066B") << "1.5" << "3";
}

void LocaleChangeTest::separatorFollowsTheSettings() {
#ifndef DIZI_QT_SYSTEM_LOCALE
    QSKIP("needs Qt's private headers (qt6-base-private-dev) to stand in for the user's settings");
#else
    QFETCH(QString, symbol);
    QFETCH(QString, typed);
    QFETCH(QString, value);
    WindowFixture window;
    QVERIFY(window.Show());
    QCOMPARE(DecimalSeparator(), ',');  // the test runs in a German locale
    TForm_Tarvanel& form = window.form();
    form.Edit_BestandKaufkurs->setText(QStringLiteral("2"));
    form.Edit_BestandStueck->setFocus(Qt::TabFocusReason);

    {
        const SettingsWithDecimalSymbol settings(symbol);
        // Read when the change is announced, not on every conversion.
        QCOMPARE(DecimalSeparator(), ',');
        AnnounceLocaleChange();

        window.Type(QStringLiteral("1.5"));
        QCOMPARE(form.Edit_BestandStueck->text(), typed);
        QCOMPARE(form.Label_BestandAkteinwert->text(), value);
        QVERIFY(window.errors.isEmpty());
    }
    // Back to the settings the program started with.
    AnnounceLocaleChange();
    QCOMPARE(DecimalSeparator(), ',');
#endif
}

DIZI_WIDGET_TEST_MAIN(LocaleChangeTest)
#include "LocaleChangeTest.moc"

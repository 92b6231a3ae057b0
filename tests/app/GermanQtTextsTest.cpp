// SPDX-License-Identifier: MIT
// Under a German locale the texts that Qt draws are German too: the input
// fields' context menu has Qt's own German entries (Qt's translations,
// Debian package qt6-translations-l10n).
#include <QAction>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>
#include <memory>

#include "WidgetTestMain.h"
#include "WindowFixture.h"

class GermanQtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenuIsGerman();
};

void GermanQtTextsTest::contextMenuIsGerman() {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + QStringLiteral("/qtbase_de.qm"))) {
        QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
    }
    WindowFixture window;
    QVERIFY(window.Show());
    const std::unique_ptr<QMenu> menu(window.form().Edit_BestandStueck->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) entries << action->text();
    }
    const QStringList german = {
        QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"), QStringLiteral("&Ausschneiden"),
        QStringLiteral("&Kopieren"),   QStringLiteral("Einf&ügen"),        QStringLiteral("Löschen"),
        QStringLiteral("Alles auswählen"),
    };
    QCOMPARE(entries, german);
}

DIZI_WIDGET_TEST_MAIN(GermanQtTextsTest)
#include "GermanQtTextsTest.moc"

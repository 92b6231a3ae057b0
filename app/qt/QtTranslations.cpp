// SPDX-License-Identifier: MIT
#include "qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const QString kName = QStringLiteral("QtOwnTranslations");
}

bool LoadQtTranslations(const QLocale& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    if (app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly) != nullptr) return true;
    // The application owns the translator, so it lives exactly as long as the
    // texts it translates can be asked for.
    auto* translator = new QTranslator(app);
    translator->setObjectName(kName);
    // "qtbase" holds the widgets' texts; QTranslator tries de_DE, then de.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

// SPDX-License-Identifier: MIT
// Qt's own German texts: the entries of the input fields' context menu and
// whatever else Qt draws come from Qt's translations (Debian package
// qt6-translations-l10n), chosen by the user's locale. Without that package
// Qt's English texts stay, and everything still works.
#pragma once

#include <QLocale>

// Installs Qt's translation for `locale` into the application, once; later
// calls keep the first. True if a translation was found and installed.
bool LoadQtTranslations(const QLocale& locale = QLocale::system());

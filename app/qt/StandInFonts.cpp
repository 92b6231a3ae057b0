// SPDX-License-Identifier: MIT
#include "qt/StandInFonts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace {

// Whether `family` is among the installed families, which Qt lists as
// "Family" or, when several foundries make one, as "Family [Foundry]".
// Returns the installed spelling, or an empty string.
QString InstalledFamily(const QStringList& installed, const QString& family) {
    const auto found = std::find_if(installed.begin(), installed.end(), [&family](const QString& name) {
        const qsizetype foundry = name.indexOf(QLatin1String(" ["));
        return QStringView(name).left(foundry < 0 ? name.size() : foundry).compare(family, Qt::CaseInsensitive) == 0;
    });
    if (found == installed.end()) return QString();
    const qsizetype foundry = found->indexOf(QLatin1String(" ["));
    return foundry < 0 ? *found : found->left(foundry);
}

}  // namespace

StandInFonts::StandInFonts() { QCoreApplication::instance()->installEventFilter(this); }

StandInFonts::~StandInFonts() { QCoreApplication::instance()->removeEventFilter(this); }

bool StandInFonts::eventFilter(QObject* watched, QEvent* event) {
    // The widget hears of its new font only through this event, and this
    // filter sees it before the widget's own handler measures any caption.
    if (event->type() == QEvent::FontChange && watched->isWidgetType()) UseStandIn(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

void StandInFonts::UseStandIn(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_SetFont)) return;
    QFont font = widget->font();
    const QStringList families = font.families();
    if (families.isEmpty()) return;
    const QString& standIn = StandInFor(families.first());
    if (standIn.isEmpty()) return;
    widget->setProperty(kDesignFamilyProperty, families.first());
    font.setFamilies({standIn});
    // Raises a font change of its own, in which the family is the stand-in.
    widget->setFont(font);
}

const QString& StandInFonts::StandInFor(const QString& family) {
    auto known = standIns_.constFind(family);
    if (known != standIns_.constEnd()) return *known;
    QString standIn;
    const QStringList substitutes = QFont::substitutes(family);
    if (!substitutes.isEmpty()) {
        const QStringList installed = QFontDatabase::families();
        // A design font that is installed after all is used itself.
        if (InstalledFamily(installed, family).isEmpty()) {
            for (const QString& substitute : substitutes) {
                standIn = InstalledFamily(installed, substitute);
                if (!standIn.isEmpty()) break;
            }
        }
    }
    return *standIns_.insert(family, standIn);
}

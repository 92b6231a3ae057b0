// SPDX-License-Identifier: MIT
#include "qt/DesignFonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace {

const QStringList& DesignFamilies() {
    static const QStringList families{QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")};
    return families;
}

// In the order they are preferred.
const QStringList& StandIns() {
    static const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                      QStringLiteral("DejaVu Sans")};
    return standIns;
}

bool Installed(const QStringList& families, const QString& family) {
    for (const QString& installed : families) {
        // A family that more than one foundry makes is listed once for each,
        // as "Family [Foundry]".
        if (installed.compare(family, Qt::CaseInsensitive) == 0 ||
            installed.startsWith(family + QStringLiteral(" ["), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Null where none is installed: then the design's family stays, and Qt
// draws with whatever fontconfig offers for it.
QString FirstInstalledStandIn() {
    const QStringList families = QFontDatabase::families();
    for (const QString& standIn : StandIns()) {
        if (Installed(families, standIn)) return standIn;
    }
    return {};
}

}  // namespace

void InsertDesignFontSubstitutions() {
    for (const QString& family : DesignFamilies()) QFont::insertSubstitutions(family, StandIns());
}

QFont WithInstalledStandIn(const QFont& design) {
    if (!DesignFamilies().contains(design.family(), Qt::CaseInsensitive)) return design;
    // The fonts installed do not change while the window is built.
    static const QString standIn = FirstInstalledStandIn();
    if (standIn.isEmpty()) return design;
    QFont font(design);
    font.setFamilies({standIn});
    return font;
}

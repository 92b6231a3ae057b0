// SPDX-License-Identifier: MIT
// Gives the window its fonts' installed stand-ins while the form description
// builds it.
//
// The description names the fonts the window was designed with, "MS Sans
// Serif" and "Arial", which a Linux desktop does not have; the application's
// font substitutions name their stand-ins ("Liberation Sans", then "Arimo",
// "DejaVu Sans"). Qt tries a missing family before its substitutes and, when
// it fails, first asks fontconfig to sort every installed font for the
// closest fallback, although the substitutes come first in the list it then
// tries: about 10 M instructions at start-up for a font it never uses.
// While an object of this class lives, each widget that is given a font in
// a design family gets the first installed substitute instead, before any
// caption is measured, and keeps the design family in the property
// kDesignFamilyProperty.
//
//   {
//       const StandInFonts standIns;
//       setupUi(this);      // "MS Sans Serif" 8 bold -> "Liberation Sans" 8 bold
//   }
//
// A family without an installed substitute is left as it is, for Qt to
// resolve as before. Widgets that inherit their font are not touched: they
// follow their parent.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The family a widget's font was given in the form description, where
// StandInFonts replaced it.
inline constexpr char kDesignFamilyProperty[] = "designFamily";

class StandInFonts : public QObject {
public:
    StandInFonts();
    ~StandInFonts() override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void UseStandIn(QWidget* widget);
    // The first installed substitute of `family`, or an empty string.
    const QString& StandInFor(const QString& family);

    QHash<QString, QString> standIns_;  // by design family, once looked up
};

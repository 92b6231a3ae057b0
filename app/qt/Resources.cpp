// SPDX-License-Identifier: MIT
#include "qt/Resources.h"

#include <QApplication>
#include <QIcon>
#include <cstring>

// The images are compiled in as XPM arrays: building a pixmap from them
// needs no image reader, so start-up loads no image plug-in.
#include "icons/mainicon-16.xpm"
#include "icons/mainicon-32.xpm"

QPixmap ProgramPixmap(const char* name) {
    if (std::strcmp(name, "mainicon_32") == 0) return QPixmap(mainicon_32);
    if (std::strcmp(name, "mainicon_16") == 0) return QPixmap(mainicon_16);
    return {};
}

void LoadProgramResources() {
    QIcon mainIcon;
    mainIcon.addPixmap(ProgramPixmap("mainicon_32"));
    mainIcon.addPixmap(ProgramPixmap("mainicon_16"));
    QApplication::setWindowIcon(mainIcon);
}

/*
 * Builds one icon from two compiled-in sizes and sets it application-wide.
 */
#include "Resources.h"

#include <QApplication>
#include <QIcon>

void LoadProgramResources() {
    // Comes first: ":/" paths resolve only in registered resources.
    Q_INIT_RESOURCE(icons);
    QIcon mainIcon;
    mainIcon.addFile(QStringLiteral(":/icons/mainicon-32.xpm"), QSize(32, 32));
    mainIcon.addFile(QStringLiteral(":/icons/mainicon-16.xpm"), QSize(16, 16));
    QApplication::setWindowIcon(mainIcon);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Virelda: the title window with its colour check, the help window, and the main window,
// shown without a level; New game loads one.

#include "Application.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("de.osmarasoft.Virelda"));
    virelda::prepareApplication(application);
    virelda::Startup startup;
    if (!startup.begin())
        return 0; // too few colours, and the player would rather not
    return QApplication::exec();
}

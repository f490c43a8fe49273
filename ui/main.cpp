// SPDX-License-Identifier: GPL-3.0-or-later
// Virelda: the title window with its colour check, the help window, and the main window,
// shown without a level; New game loads one.

#include "Application.h"
#include "Startup.h"

#include <QApplication>

#include <cstring>
#include <iostream>

int main(int argc, char* argv[])
{
    // Answered before the application starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: virelda\n"
                         "A maze game: steer the face to the exit before the level's time runs out.\n"
                         "New game (Neues Spiel) in the main window chooses the level file.\n"
                         "  --help     show this help and exit\n"
                         "  --version  show the version and exit\n";
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "virelda " VIRELDA_VERSION "\n";
            return 0;
        }
    }

    QApplication application(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("de.osmarasoft.Virelda"));
    virelda::prepareApplication(application);
    virelda::Startup startup;
    if (!startup.begin())
        return 0; // too few colours, and the player would rather not
    return QApplication::exec();
}

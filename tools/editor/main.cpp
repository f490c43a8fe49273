// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-editor [FILE]: the level editor. Draws levels with the game's pictures, checks them
// with the level checker's search and tries them in the game's own window.

#include "Application.h"
#include "EditorWindow.h"

#include <QApplication>
#include <QStringList>

#include <cstring>
#include <iostream>

int main(int argc, char* argv[])
{
    // Answered before the application starts, so that they work without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: virelda-editor [FILE]\n"
                         "Draws, checks and tries out levels for Virelda; opens FILE, a level file (.lev),\n"
                         "when one is given, else the level opened last.\n"
                         "  --help     show this help and exit\n"
                         "  --version  show the version and exit\n";
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "virelda-editor " VIRELDA_VERSION "\n";
            return 0;
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("virelda-editor"));
    QApplication::setDesktopFileName(QStringLiteral("de.osmarasoft.VireldaEditor"));
    virelda::prepareApplication(application);

    virelda::editor::EditorWindow window;
    window.show();
    // Work an editor left unsaved when it ended comes first; only without it the file asked for.
    const QStringList arguments = QApplication::arguments();
    window.startUp(arguments.size() > 1 ? arguments.at(1) : QString());
    return QApplication::exec();
}

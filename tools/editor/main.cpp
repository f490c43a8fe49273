// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-editor [FILE]: the level editor. Draws levels with the game's pictures, checks them
// with the level checker's search and tries them in the game's own window.

#include "Application.h"
#include "EditorWindow.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("virelda-editor"));
    QApplication::setDesktopFileName(QStringLiteral("virelda-editor"));
    virelda::prepareApplication(application);

    virelda::editor::EditorWindow window;
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        window.openFile(arguments.at(1));
    return QApplication::exec();
}

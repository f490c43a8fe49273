// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The editor's windows open on Qt's offscreen platform: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The player's levels folder, the editor's remembered folder, its recovery copies and the
    // trash live in a folder of the tests' own, never in the home of whoever runs them.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    qputenv("HOME", QFile::encodeName(home.path()));
    // The trash goes into the data home only when that exists; else beside the deleted file.
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QApplication application(argc, argv);
    virelda::prepareApplication(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

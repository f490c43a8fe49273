// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace virelda {

QString levelsFolder()
{
    return levelsFolderFrom(QCoreApplication::applicationDirPath());
}

QString levelsFolderFrom(const QString& programFolder)
{
    // VIRELDA_LEVELS_FROM_PROGRAM is the installed levels folder seen from the installed
    // programs, set by the install rules in packaging/.
    const QDir folder(programFolder);
    for (const QString& candidate : {QStringLiteral("levels"), QStringLiteral(VIRELDA_LEVELS_FROM_PROGRAM)}) {
        const QFileInfo levels(folder.filePath(candidate));
        if (levels.isDir())
            return QDir::cleanPath(levels.absoluteFilePath());
    }
    return folder.absolutePath();
}

QString secondLevelsFolder(const QString& levels)
{
    const QFileInfo second(QDir(levels).filePath(QStringLiteral("../levels2")));
    return second.isDir() ? QDir::cleanPath(second.absoluteFilePath()) : QString();
}

QString playerLevelsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("virelda/levels"));
}

} // namespace virelda

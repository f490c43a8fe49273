// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace virelda {

QString levelsFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {QStringLiteral("levels"), QStringLiteral("../share/virelda/levels")}) {
        const QFileInfo folder(programFolder.filePath(candidate));
        if (folder.isDir())
            return QDir::cleanPath(folder.absoluteFilePath());
    }
    return programFolder.absolutePath();
}

} // namespace virelda

namespace virelda {

QString playerLevelsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("virelda/levels"));
}

} // namespace virelda

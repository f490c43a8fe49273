// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor's tests share: the shipped levels, and a level as the game loads it.

#include "SameLevel.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace virelda::test {

inline QStringList shippedLevels()
{
    const QDir folder(QStringLiteral(VIRELDA_LEVELS_DIR));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.lev")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

// A file's bytes; a file that cannot be read fails the test.
inline std::string fileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

} // namespace virelda::test

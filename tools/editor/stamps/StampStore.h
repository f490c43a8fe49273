// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The designer's stamps: one file each in $XDG_DATA_HOME/virelda/stempel, named after the
// stamp and holding it as the clipboard carries a piece of a level. A stamp's name is what
// the designer typed, whatever it holds: the characters a file name cannot carry (slashes,
// a leading dot, control characters) are written as %XX, so no name reaches outside the folder.

#include "Reshape.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace virelda::editor {

class StampStore {
public:
    explicit StampStore(QString folder = defaultFolder());

    static QString defaultFolder();
    static constexpr int MaxNameLength = 60;

    QString folder() const { return m_folder; }
    // The stamps in the folder, by name.
    QStringList names() const;
    // The file of a stamp with this name; always directly inside the folder.
    QString pathFor(const QString& name) const;

    // Each false or nothing with the reason in German.
    std::optional<Stamp> load(const QString& name, QString& error) const;
    // Writes through the safe save; a name that is taken or empty is refused.
    bool save(const QString& name, const Stamp& stamp, QString& error) const;
    bool rename(const QString& from, const QString& to, QString& error) const;
    // Into the desktop's trash.
    bool remove(const QString& name, QString& error) const;

private:
    // The name trimmed; empty, with the reason, when it cannot name a stamp.
    static QString usableName(const QString& name, QString& error);

    QString m_folder;
};

} // namespace virelda::editor

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Stempel dock: the designer's stamps with a small picture each. A click picks one for
// the Stempel tool; the buttons save the selection as a new stamp, rename one and put one in
// the trash. What went wrong shows under the list, in German.

#include "StampStore.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace virelda::editor {

// The stamp drawn with the game's tile pictures, fitted into a square of `side` pixels.
QPixmap stampPicture(const Stamp& stamp, int side);

class StampDock : public QWidget {
    Q_OBJECT
public:
    explicit StampDock(StampStore store, QWidget* parent = nullptr);

    const StampStore& store() const { return m_store; }
    QListWidget* list() const { return m_list; }
    QString note() const;

    // Reads the folder again; the stamp picked before stays picked when it is still there.
    void reload();
    // Asks for a name and saves the stamp under it. False when cancelled or refused; the
    // reason shows in the dock.
    bool saveStamp(const Stamp& stamp);
    void renameCurrent();
    void removeCurrent();
    // Picks the stamp of this name, as a click on it does.
    void pick(const QString& name);

    // The name dialog and the question before the trash; a test puts its own answers here.
    std::function<std::optional<QString>(const QString& title, const QString& current)> askName;
    std::function<bool(const QString& name)> confirmRemove;

signals:
    void stampChosen(const Stamp& stamp);
    void saveRequested(); // Speichern: the selection is wanted
    void message(const QString& text);

private:
    void showNote(const QString& text);
    QString currentName() const;

    StampStore m_store;
    QListWidget* m_list = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace virelda::editor

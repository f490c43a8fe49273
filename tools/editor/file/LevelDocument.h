// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The level being edited: its design, the file it came from, and every change as a step on
// an undo stack. The map view and the window change the level only through here.

#include "LevelWriter.h"
#include "SafeSave.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>
#include <string>
#include <vector>

namespace virelda::editor {

struct CellEdit {
    CellPosition cell;
    std::optional<LevelObject> object; // empty: the cell is emptied
};

struct CellChange {
    CellPosition cell;
    std::optional<LevelObject> before;
    std::optional<LevelObject> after;
};

class LevelDocument : public QObject {
    Q_OBJECT
public:
    explicit LevelDocument(QObject* parent = nullptr);
    ~LevelDocument() override;

    const LevelDesign& design() const { return m_design; }
    QUndoStack* undoStack() { return &m_undo; }

    // The file the level was opened from or last saved to; empty for a new level.
    QString path() const { return m_path; }
    bool isModified() const { return !m_undo.isClean(); }
    // Counts every change, undo and redo included, so that a result can tell it is stale.
    quint64 revision() const { return m_revision; }

    // A new, empty level: 2:00, no objects, no start.
    void newLevel();
    // Reads a file with the game's own loader. False with a German reason when it cannot be read.
    bool open(const QString& path, QString& error);
    // Reads the open file again as it is on disk now, as one undo step ("Neu laden"), so that
    // Rückgängig brings back the level as it was in the editor. The level then counts as saved.
    bool reload(QString& error);
    // Writes the level as the game writes it, through the one safe save. False with a German
    // reason when it cannot be written; the file on disk is then as it was and the level keeps
    // its changes.
    bool save(const QString& path, QString& error);
    // How save() writes: with a backup of the file's last version, and in tests a failing write.
    SaveOptions saveOptions;
    // The file's bytes as the game writes them.
    std::string levelBytes() const { return writeLevel(m_design); }

    // What the opened file does differently from the game's form; empty once saved.
    const std::vector<std::string>& formNotes() const { return m_formNotes; }

    // Edits, each one undo step. Calls with the same stroke (> 0) in a row make one step,
    // so a stroke drawn with the mouse is undone at once.
    void paint(const std::vector<CellPosition>& cells, const std::optional<LevelObject>& object,
               const QString& stepName, int stroke = 0);
    void placeStart(CellPosition cell);
    // Sets each cell as given (a later edit of a cell wins) in one step. With newStart the
    // start goes there, onto a floor, and its old cell is emptied unless an edit names it;
    // without it the start stays unless an edit covers its cell.
    void replaceCells(const std::vector<CellEdit>& edits, std::optional<CellPosition> newStart,
                      const QString& stepName);
    // Changes of the same session (> 0) in a row make one step, so that the spin boxes'
    // arrows walking through a minute are undone at once.
    void setTime(int minutes, int seconds, int session = 0);
    // The file was renamed or moved outside the level: only the path changes.
    void setPath(const QString& path);
    // The file was deleted: the level stays, as a new level with changes to save.
    void forgetFile();
    // A level brought back from a recovery copy: its bytes, read as a file would be, belonging
    // to path (empty for a new level), with changes to save.
    void restore(const std::string& bytes, const QString& path);

    // Used by the undo steps.
    void applyCells(const std::vector<CellChange>& changes, bool after, std::optional<CellPosition> start);
    void applyTime(int minutes, int seconds);
    void applyDesign(const LevelDesign& design);

signals:
    void cellsChanged();
    void timeChanged();
    void fileChanged(); // opened, saved or new: the path or the form notes changed
    void replaced();    // a new level or one opened: nothing of the level before is left

private:
    void reset(LevelDesign design, QString path, std::vector<std::string> notes);

    LevelDesign m_design;
    QUndoStack m_undo;
    QString m_path;
    std::vector<std::string> m_formNotes;
    quint64 m_revision = 0;
};

} // namespace virelda::editor

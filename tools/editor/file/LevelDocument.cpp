// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelDocument.h"

#include "LevelFile.h"
#include "LevelForm.h"

#include <QFile>
#include <QUndoCommand>

#include <algorithm>

namespace virelda::editor {
namespace {

// Ids for QUndoStack merging. The stack calls mergeWith only when the new command's id equals the
// top command's id and is not -1, so a cells step and a time step never merge with each other.
enum CommandId { CellsCommandId = 1, TimeCommandId = 2 };

// One undo step over a set of cells, together with the start position before and after it. A
// stroke number above zero lets later commands of the same stroke fold into this one.
class CellsCommand : public QUndoCommand {
public:
    CellsCommand(LevelDocument& document, std::vector<CellChange> changes, std::optional<CellPosition> startBefore,
                 std::optional<CellPosition> startAfter, const QString& name, int stroke)
        : QUndoCommand(name)
        , m_document(document)
        , m_changes(std::move(changes))
        , m_startBefore(startBefore)
        , m_startAfter(startAfter)
        , m_stroke(stroke)
    { }

    // The start is handed to applyCells explicitly, because CellChange records only cells and not
    // the start.
    void redo() override { m_document.applyCells(m_changes, true, m_startAfter); }
    void undo() override { m_document.applyCells(m_changes, false, m_startBefore); }
    // A stroke of 0 gives -1, which the stack never merges. placeStart and replaceCells always
    // pass 0, so each of their calls stays a step of its own.
    int id() const override { return m_stroke > 0 ? CellsCommandId : -1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        // The cast holds because the stack calls mergeWith only after id() matched, and only
        // CellsCommand returns CellsCommandId.
        const auto* next = static_cast<const CellsCommand*>(other);
        if (next->m_stroke != m_stroke)
            return false;
        // A cell already in this step keeps its first before and takes the new after, so undo
        // restores the state from before the whole stroke. For example, a cell painted as a wall
        // and then as a box by two calls of one stroke undoes straight to what was there before
        // the wall.
        for (const CellChange& change : next->m_changes) {
            auto same = std::find_if(m_changes.begin(), m_changes.end(),
                                     [&](const CellChange& c) { return c.cell == change.cell; });
            if (same != m_changes.end())
                same->after = change.after;
            else
                m_changes.push_back(change);
        }
        // m_startBefore stays from the first command of the stroke; only the end state moves
        // forward.
        m_startAfter = next->m_startAfter;
        return true;
    }

private:
    LevelDocument& m_document;
    std::vector<CellChange> m_changes;
    std::optional<CellPosition> m_startBefore;
    std::optional<CellPosition> m_startAfter;
    int m_stroke;
};

// One undo step for the level time. A session number above zero lets consecutive changes from the
// same session merge into it.
class TimeCommand : public QUndoCommand {
public:
    TimeCommand(LevelDocument& document, int minutesBefore, int secondsBefore, int minutes, int seconds, int session)
        : m_document(document)
        , m_before{minutesBefore, secondsBefore}
        , m_after{minutes, seconds}
        , m_session(session)
    {
        // This constructor passes no text to QUndoCommand, so the step's text is built here from
        // m_after.
        name();
    }
    void redo() override { m_document.applyTime(m_after[0], m_after[1]); }
    void undo() override { m_document.applyTime(m_before[0], m_before[1]); }
    int id() const override { return m_session > 0 ? TimeCommandId : -1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TimeCommand*>(other);
        if (next->m_session != m_session)
            return false;
        // m_before stays from the session's first change while the latest value is taken over, and
        // the step's text is renamed to match.
        m_after[0] = next->m_after[0];
        m_after[1] = next->m_after[1];
        name();
        // Back where the session began: no step at all.
        setObsolete(m_after[0] == m_before[0] && m_after[1] == m_before[1]);
        return true;
    }

private:
    // Seconds are padded to two digits, so 2 minutes 5 seconds read "Levelzeit 2:05".
    void name() { setText(QStringLiteral("Levelzeit %1:%2").arg(m_after[0]).arg(m_after[1], 2, 10, QLatin1Char('0'))); }

    LevelDocument& m_document;
    int m_before[2];
    int m_after[2];
    int m_session;
};

// The whole level at once: the file read again over the level being edited.
class DesignCommand : public QUndoCommand {
public:
    // Holds two whole LevelDesign copies, so undoing a reload brings back every cell, the start
    // and the time at once.
    DesignCommand(LevelDocument& document, LevelDesign before, LevelDesign after, const QString& name)
        : QUndoCommand(name)
        , m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after))
    { }
    void redo() override { m_document.applyDesign(m_after); }
    void undo() override { m_document.applyDesign(m_before); }

private:
    LevelDocument& m_document;
    LevelDesign m_before;
    LevelDesign m_after;
};

} // namespace

// Starts with a fresh level, so design(), the signals and the undo stack are usable before any
// file is opened.
LevelDocument::LevelDocument(QObject* parent)
    : QObject(parent)
{
    newLevel();
}

LevelDocument::~LevelDocument()
{
    // The stack tells its watchers that it is clean again as it goes, when the rest of the
    // level is already gone.
    m_undo.blockSignals(true);
}

// The undo stack is cleared first, so no step can refer to the level being replaced. Every signal
// is emitted because every part of the level has changed.
void LevelDocument::reset(LevelDesign design, QString path, std::vector<std::string> notes)
{
    m_undo.clear();
    m_design = std::move(design);
    m_path = std::move(path);
    m_formNotes = std::move(notes);
    ++m_revision;
    emit replaced();
    emit cellsChanged();
    emit timeChanged();
    emit fileChanged();
}

// Only minutes are set here, giving the 2:00 of a new level; everything else comes from
// LevelDesign's defaults.
void LevelDocument::newLevel()
{
    LevelDesign design;
    design.minutes = 2;
    reset(std::move(design), {}, {});
}

bool LevelDocument::open(const QString& path, QString& error)
{
    std::string bytes;
    std::string reason;
    // QFile::encodeName turns the path into the file system's 8-bit encoding for the std::string
    // based reader.
    if (!readLevelFile(QFile::encodeName(path).toStdString(), bytes, reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    // The parsed contents serve twice. levelDesign builds the editable design from them, and
    // levelFormNotes compares the bytes with that design to note where the file differs from the
    // game's form.
    const LevelFileContents contents = parseLevelFile(bytes);
    LevelDesign design = levelDesign(contents);
    std::vector<std::string> notes = levelFormNotes(bytes, contents, design);
    reset(std::move(design), path, std::move(notes));
    return true;
}

bool LevelDocument::reload(QString& error)
{
    std::string bytes;
    std::string reason;
    if (m_path.isEmpty() || !readLevelFile(QFile::encodeName(m_path).toStdString(), bytes, reason)) {
        error = QString::fromStdString(reason);
        return false;
    }
    const LevelFileContents contents = parseLevelFile(bytes);
    LevelDesign design = levelDesign(contents);
    m_formNotes = levelFormNotes(bytes, contents, design);
    // Only a real difference becomes an undo step. An unchanged file pushes nothing.
    if (!(design == m_design))
        m_undo.push(new DesignCommand(*this, m_design, std::move(design), QStringLiteral("Neu laden")));
    // Marks the current index clean whether or not a step was pushed. After a push the reload step
    // itself is the clean point, so undoing it makes the level modified again.
    m_undo.setClean();
    emit fileChanged();
    return true;
}

bool LevelDocument::save(const QString& path, QString& error)
{
    // saveOptions is read at each call, so a caller sets it just before saving.
    const SaveResult saved = safeSave(QFile::encodeName(path).toStdString(), levelBytes(), saveOptions);
    if (!saved) {
        error = QString::fromStdString(saved.reason);
        return false;
    }
    m_path = path;
    // The written file now has the game's form, so the old notes no longer hold.
    m_formNotes.clear();
    m_undo.setClean();
    emit fileChanged();
    return true;
}

// Puts one object on every given cell as one undo step, or empties the cells when object is empty.
// Cells outside the file, repeated cells and cells that already hold that object are skipped.
void LevelDocument::paint(const std::vector<CellPosition>& cells, const std::optional<LevelObject>& object,
                          const QString& stepName, int stroke)
{
    if (object && (!isLevelObjectTile(object->tile) || object->tile == Tile::Floor))
        return; // a floor is placed as the start only
    std::vector<CellChange> changes;
    std::optional<CellPosition> start = m_design.start;
    for (const CellPosition& cell : cells) {
        if (!isLevelFileCell(cell.x, cell.y))
            continue;
        // A cell listed twice is changed once, so its before value stays the true value from the
        // design.
        if (std::any_of(changes.begin(), changes.end(), [&](const CellChange& c) { return c.cell == cell; }))
            continue;
        const std::optional<LevelObject>& before = m_design.object(cell.x, cell.y);
        if (before == object)
            continue;
        changes.push_back({cell, before, object});
        if (start == cell)
            start.reset(); // whatever covers the start takes its place
    }
    // Nothing would change, so no step is pushed and both the undo stack and the modified state
    // stay as they are.
    if (changes.empty())
        return;
    m_undo.push(new CellsCommand(*this, std::move(changes), m_design.start, start, stepName, stroke));
}

// Moves the start to cell in one step that never merges: the old start cell is emptied and the new
// cell gets a floor.
void LevelDocument::placeStart(CellPosition cell)
{
    if (!isLevelFileCell(cell.x, cell.y) || m_design.start == cell)
        return;
    std::vector<CellChange> changes;
    // The old start cell cannot equal cell here, because the guard above returned in that case.
    if (m_design.start)
        changes.push_back({*m_design.start, m_design.object(m_design.start->x, m_design.start->y), std::nullopt});
    changes.push_back({cell, m_design.object(cell.x, cell.y), LevelObject(Tile::Floor)});
    m_undo.push(new CellsCommand(*this, std::move(changes), m_design.start, cell, QStringLiteral("Start setzen"), 0));
}

void LevelDocument::replaceCells(const std::vector<CellEdit>& edits, std::optional<CellPosition> newStart,
                                 const QString& stepName)
{
    std::vector<CellEdit> last; // one edit a cell, the last one given
    for (const CellEdit& edit : edits) {
        // Edits outside the file, or with a tile that is not a level object, are dropped before
        // repeated cells are merged.
        if (!isLevelFileCell(edit.cell.x, edit.cell.y) || (edit.object && !isLevelObjectTile(edit.object->tile)))
            continue;
        auto same = std::find_if(last.begin(), last.end(), [&](const CellEdit& e) { return e.cell == edit.cell; });
        if (same != last.end())
            same->object = edit.object;
        else
            last.push_back(edit);
    }
    auto edited = [&](CellPosition cell) {
        return std::any_of(last.begin(), last.end(), [&](const CellEdit& e) { return e.cell == cell; });
    };
    std::optional<CellPosition> start = m_design.start;
    if (newStart && isLevelFileCell(newStart->x, newStart->y)) {
        // The old start cell is emptied only when it is not the new start and no edit already says
        // what it becomes.
        if (start && !(*start == *newStart) && !edited(*start))
            last.push_back({*start, std::nullopt});
        // Any edit on the new start cell is dropped, since that cell ends as a floor; an edit
        // putting a wall there is overridden.
        last.erase(std::remove_if(last.begin(), last.end(), [&](const CellEdit& e) { return e.cell == *newStart; }),
                   last.end());
        last.push_back({*newStart, LevelObject(Tile::Floor)});
        start = newStart;
    } else if (start && edited(*start)) {
        start.reset(); // whatever covers the start takes its place
    }
    std::vector<CellChange> changes;
    // Only edits that differ from the design become changes, with before read from the design as
    // it stands now.
    for (const CellEdit& edit : last)
        if (m_design.object(edit.cell.x, edit.cell.y) != edit.object)
            changes.push_back({edit.cell, m_design.object(edit.cell.x, edit.cell.y), edit.object});
    // A step that only moves the start still counts, so both the cell changes and the start are
    // checked.
    if (changes.empty() && start == m_design.start)
        return;
    m_undo.push(new CellsCommand(*this, std::move(changes), m_design.start, start, stepName, 0));
}

// Changes from one session above zero merge on the stack through TimeCommand::id.
void LevelDocument::setTime(int minutes, int seconds, int session)
{
    if (minutes == m_design.minutes && seconds == m_design.seconds)
        return;
    m_undo.push(new TimeCommand(*this, m_design.minutes, m_design.seconds, minutes, seconds, session));
}

void LevelDocument::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit fileChanged();
}

void LevelDocument::applyCells(const std::vector<CellChange>& changes, bool after, std::optional<CellPosition> start)
{
    // Undo puts the cells back in the reverse order, so a cell changed twice ends as before.
    if (after) {
        for (const CellChange& change : changes)
            m_design.setObject(change.cell.x, change.cell.y, change.after);
    } else {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            m_design.setObject(it->cell.x, it->cell.y, it->before);
    }
    // The start is set after all cells in either direction, so it matches the end state of the
    // step.
    m_design.start = start;
    // Bumped on every apply, so undo and redo also make older results stale.
    ++m_revision;
    emit cellsChanged();
}

void LevelDocument::applyDesign(const LevelDesign& design)
{
    // Compared before m_design is overwritten, so timeChanged goes out only when the time really
    // differs, while cellsChanged goes out every time.
    const bool timeChanges = design.minutes != m_design.minutes || design.seconds != m_design.seconds;
    m_design = design;
    ++m_revision;
    emit cellsChanged();
    if (timeChanges)
        emit timeChanged();
}

void LevelDocument::applyTime(int minutes, int seconds)
{
    m_design.minutes = std::int16_t(minutes);
    m_design.seconds = std::int16_t(seconds);
    ++m_revision;
    emit timeChanged();
}

} // namespace virelda::editor

namespace virelda::editor {

// The level and its undo history stay. resetClean leaves no index clean, so the level counts as
// modified until it is saved.
void LevelDocument::forgetFile()
{
    m_path.clear();
    m_formNotes.clear();
    m_undo.resetClean();
    emit fileChanged();
}

// Works like open, but from bytes in memory. reset clears the stack, then resetClean makes the
// restored level count as unsaved, and fileChanged goes out again so listeners see that state.
void LevelDocument::restore(const std::string& bytes, const QString& path)
{
    const LevelFileContents contents = parseLevelFile(bytes);
    LevelDesign design = levelDesign(contents);
    std::vector<std::string> notes = levelFormNotes(bytes, contents, design);
    reset(std::move(design), path, std::move(notes));
    m_undo.resetClean();
    emit fileChanged();
}

} // namespace virelda::editor

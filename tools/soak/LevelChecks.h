// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold of a game at all times, and of a level right after it has been loaded.
// Each check returns an empty text when all is well, else what went wrong. The soak run,
// the fuzzer and the tests share them.

#include "Game.h"
#include "HeadlessHost.h"
#include "LevelFile.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace virelda::checks {

// What a level file puts into the map: for every cell the record that wrote it last.
class ExpectedLevel {
public:
    explicit ExpectedLevel(std::string_view bytes)
        : m_contents(parseLevelFile(bytes))
        , m_last(MapSize * MapSize, -1)
    {
        for (std::size_t i = 0; i < m_contents.objects.size(); ++i) {
            const LevelRecord& r = m_contents.objects[i];
            if (!isInMap(r.y, r.x))
                continue;
            m_last[std::size_t(r.y) * MapSize + std::size_t(r.x)] = int(i);
            if (r.isStart)
                m_start = {r.x, r.y};
        }
    }

    const LevelFileContents& contents() const { return m_contents; }
    const std::optional<std::pair<int, int>>& start() const { return m_start; }
    const LevelRecord* record(int row, int col) const
    {
        const int i = m_last[std::size_t(row) * MapSize + std::size_t(col)];
        return i < 0 ? nullptr : &m_contents.objects[std::size_t(i)];
    }

private:
    LevelFileContents m_contents;
    std::vector<int> m_last;
    std::optional<std::pair<int, int>> m_start;
};

// Collects faults as text, telling the first five and how many more there were.
class Faults {
public:
    void operator()(const std::string& what)
    {
        if (++m_count <= 5)
            m_out << what << "\n";
    }
    std::string text() const
    {
        return m_count > 5 ? m_out.str() + "... and " + std::to_string(m_count - 5) + " more\n" : m_out.str();
    }

private:
    std::ostringstream m_out;
    int m_count = 0;
};

// The map is exactly its level file on a fresh background: every cell a record names holds
// the tile of the last record for it, with that tile's sight, the transporter's destination
// or the sign's text; every other cell of rows and columns 1 to 100 holds a floor that lets
// sight pass. Row 0 and column 0 keep what an earlier level left there, but never a blast.
inline void compareMapWithFile(const LevelMap& m, const ExpectedLevel& expected, Faults& fault)
{
    for (int row = 0; row <= MapLast; ++row) {
        for (int col = 0; col <= MapLast; ++col) {
            const int t = m.Tiles.get(row, col);
            if (const LevelRecord* r = expected.record(row, col)) {
                if (t != r->tile)
                    fault("tile " + std::to_string(t) + " at " + coordinates(col, row) + ", file says " +
                          std::to_string(r->tile));
                if (m.Transparent.get(row, col) != tileInfo(r->tile).transparentAsLoaded)
                    fault("sight at " + coordinates(col, row) + " differs from the file");
                if (r->tile == Tile::Transporter &&
                    (m.WarpTargetX.get(row, col) != r->warpX || m.WarpTargetY.get(row, col) != r->warpY))
                    fault("transporter at " + coordinates(col, row) + " leads elsewhere than the file says");
                if (r->tile == Tile::Sign && m.SignTexts.get(row, col) != r->signText)
                    fault("sign at " + coordinates(col, row) + " reads \"" + m.SignTexts.get(row, col) + "\"");
            } else if (row == 0 || col == 0) {
                if (isBlast(t))
                    fault("blast code left at " + coordinates(col, row));
            } else {
                if (!isBackgroundFloor(t))
                    fault("tile " + std::to_string(t) + " at " + coordinates(col, row) +
                          ", which the file does not name");
                if (!m.Transparent.get(row, col))
                    fault("background at " + coordinates(col, row) + " blocks sight");
            }
        }
    }
}

// How the map differs from its level file (see compareMapWithFile); empty when it is exactly the file.
inline std::string mapDiffersFromFile(const LevelMap& m, const ExpectedLevel& expected)
{
    Faults faults;
    compareMapWithFile(m, expected, faults);
    return faults.text();
}

// What the windows show and the timers do, as the headless host or the real main window tells it.
struct Shown {
    bool levelClockRunning = false;
    bool bombTimerRunning = false;
    bool figureInTheMiddle = false; // view cell 66 shows the figure
    std::string bombCount;          // the side panel's label, "0x"
    bool keySlotFilled[3] = {false, false, false};
};

inline Shown shownBy(const HeadlessHost& host)
{
    Shown shown;
    shown.levelClockRunning = host.levelClockRunning;
    shown.bombTimerRunning = host.bombTimerRunning;
    shown.figureInTheMiddle = host.view[FigureCell] == CellPicture::tile(Tile::Figure);
    shown.bombCount = host.bombCount;
    for (int i = 0; i < 3; ++i)
        shown.keySlotFilled[i] = host.keySlots[std::size_t(i)];
    return shown;
}

// The level just loaded is exactly its file on a fresh background, and play starts afresh.
// `before` is the state the load started from: a file without start record or time records
// leaves the figure and the clock as they were.
inline std::string freshLevel(const Game& game, const Shown& host, const ExpectedLevel& expected,
                              const GameState& before)
{
    const LevelMap& m = game.map();
    const GameState& s = game.state();
    Faults fault;
    compareMapWithFile(m, expected, fault);
    for (int row = 1; row <= MapLast; ++row)
        for (int col = 1; col <= MapLast; ++col)
            if (m.Revealed.get(row, col) && (std::abs(row - s.PlayerY) > 2 || std::abs(col - s.PlayerX) > 2))
                fault("cell " + coordinates(col, row) + " revealed far from the figure");

    const std::pair<int, int> start = expected.start().value_or(std::pair<int, int>{before.PlayerX, before.PlayerY});
    if (s.PlayerX != start.first || s.PlayerY != start.second)
        fault("figure at " + coordinates(s.PlayerX, s.PlayerY) + ", should start at " +
              coordinates(start.first, start.second));
    const auto& c = expected.contents();
    if (s.Seconds != c.seconds.value_or(before.Seconds) || s.Minutes != c.minutes.value_or(before.Minutes))
        fault("level time " + std::to_string(s.Minutes) + ":" + std::to_string(s.Seconds) + " is not the file's");
    if (s.HasGreenKey || s.HasRedKey || s.HasVioletKey || host.keySlotFilled[0] || host.keySlotFilled[1] ||
        host.keySlotFilled[2])
        fault("keys carried over into the new level");
    if (s.Bombs != 0 || host.bombCount != "0x")
        fault("bombs carried over into the new level");
    if (s.InputLocked || !game.levelInPlay() || game.explosionRunning())
        fault("the new level is not in play");
    if (!host.levelClockRunning || host.bombTimerRunning)
        fault("timers of the new level are wrong");
    if (!host.figureInTheMiddle)
        fault("the figure is not drawn in the middle of the view");
    if (s.ViewLeft != s.PlayerX - 6 || s.ViewTop != s.PlayerY - 4)
        fault("the view is not centred on the figure");
    return fault.text();
}

// What holds between any two events: after a key press or a stretch of time has been
// served completely, with no nested event loop still open.
inline std::string settled(const Game& game, const Shown& host, bool scanWholeMap)
{
    std::ostringstream out;
    const GameState& s = game.state();
    if (!isInMap(s.PlayerY, s.PlayerX))
        out << "figure outside the map at " << coordinates(s.PlayerX, s.PlayerY) << "\n";
    if (!host.figureInTheMiddle)
        out << "view cell " << FigureCell << " does not show the figure\n";
    if (s.Bombs < 0)
        out << "bomb count " << s.Bombs << "\n";
    if (game.explosionRunning())
        out << "an explosion is still running after all events were served\n";
    if (game.levelInPlay()) {
        if (s.InputLocked)
            out << "keys locked although the level is in play\n";
        if (!host.levelClockRunning)
            out << "the level clock stopped although the level is in play\n";
    } else if (host.levelClockRunning) {
        out << "the level clock runs although no level is in play\n";
    }
    auto noBlast = [&](int row, int col) {
        if (isBlast(game.map().Tiles.get(row, col)))
            out << "blast code " << game.map().Tiles.get(row, col) << " left at " << coordinates(col, row) << "\n";
    };
    if (scanWholeMap) {
        for (int row = 0; row <= MapLast; ++row)
            for (int col = 0; col <= MapLast; ++col)
                noBlast(row, col);
    } else {
        for (const CellPosition& c : blastCells({s.BombX, s.BombY}))
            noBlast(c.y, c.x);
    }
    return out.str();
}

inline std::string freshLevel(const Game& game, const HeadlessHost& host, const ExpectedLevel& expected,
                              const GameState& before)
{
    return freshLevel(game, shownBy(host), expected, before);
}

inline std::string settled(const Game& game, const HeadlessHost& host, bool scanWholeMap)
{
    return settled(game, shownBy(host), scanWholeMap);
}

// Everything a key press could change, to show that a locked key changed nothing.
struct Snapshot {
    GameState state;
    Grid<TileCode> tiles;
    Grid<bool> revealed;
    std::array<CellPicture, ViewCells> view;
    std::string status;

    Snapshot(const Game& game, const HeadlessHost& host)
        : state(game.state())
        , tiles(game.map().Tiles)
        , revealed(game.map().Revealed)
        , view(host.view)
        , status(host.statusText)
    { }

    friend bool operator==(const Snapshot& a, const Snapshot& b)
    {
        return a.state == b.state && a.view == b.view && a.status == b.status && sameCells(a.tiles, b.tiles) &&
               sameCells(a.revealed, b.revealed);
    }

private:
    // A grid keeps its cells in one block, row by row.
    template <class T> static bool sameCells(const Grid<T>& a, const Grid<T>& b)
    {
        return std::memcmp(&a.ref(0, 0), &b.ref(0, 0), sizeof(a.ref(0, 0)) * MapSize * MapSize) == 0;
    }
};

} // namespace virelda::checks

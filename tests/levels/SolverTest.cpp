// SPDX-License-Identifier: GPL-3.0-or-later
// The level checker's search on small levels whose shortest wins are known, and what it
// tells a designer about a file.

#include "AsciiLevel.h"
#include "HeadlessGame.h"
#include "LevelCheck.h"
#include "LevelWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <queue>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_set>

using namespace virelda;
using namespace virelda::levelcheck;

// Twelve columns of light walls from wall to wall and 36 bombs between them, as a designer
// draws in minutes: decided at once, its quickest route far from proven in seconds. Once a
// win in time is known, the search for a quicker one stops at a budget of its own: the route
// found stands, said not to be the quickest, with the least time proven beside it.
TEST(Solver, stopsLookingForAQuickerRouteAtItsOwnBudgetOnceTheLevelIsDecided)
{
    std::vector<std::string> records = {"SEC0", "MIN3", "02.02.S", "41.31.EX"};
    std::set<std::pair<int, int>> taken = {{2, 2}, {41, 31}};
    char buf[32];
    for (int x = 1; x <= 42; ++x)
        for (int y = 1; y <= 32; ++y)
            if (x == 1 || x == 42 || y == 1 || y == 32) {
                std::snprintf(buf, sizeof buf, "%02d.%02d.B", x, y);
                records.push_back(buf);
            } else if (x >= 5 && (x - 5) % 3 == 0 && x <= 38) {
                std::snprintf(buf, sizeof buf, "%02d.%02d.B2", x, y);
                records.push_back(buf), taken.insert({x, y});
            }
    std::mt19937 rng(1);
    while (taken.size() < 2 + 12 * 30 + 36) {
        const int x = 2 + int(rng() % 40), y = 2 + int(rng() % 30);
        if (taken.insert({x, y}).second) {
            std::snprintf(buf, sizeof buf, "%02d.%02d.BO", x, y);
            records.push_back(buf);
        }
    }
    std::string bytes;
    for (const auto& r : records)
        bytes += r + "\r\n";

    CheckOptions options;
    options.stopAtLevelTime = true; // by time, as virelda-levelcheck checks
    options.limits.maxSecondsOnceWon = 0.05;
    const LevelCheck cut = checkLevelData(bytes, options);
    ASSERT_EQ(cut.search.result, SolveResult::Solved);
    EXPECT_TRUE(cut.fits());
    EXPECT_FALSE(cut.search.shortest);
    EXPECT_EQ(cut.search.reason.kind, ReasonKind::TimeBudget);
    EXPECT_EQ(cut.search.reason.limit, 0.05);
    EXPECT_LT(cut.search.seconds, 5.0);
    // Proven even so: twelve bombs set and waited out, and 68 steps at the least.
    EXPECT_GE(cut.search.leastSeconds, 12 * 2.1 + 68 / 3.0);
    EXPECT_LT(cut.search.leastSeconds, cut.estimatedSeconds);
}

namespace {

// A level drawn record by record ("02.02.S", "03.02.WA.05.02"), a later record on a cell
// winning as in the game, and written by the game's own level writer.
std::string level(const std::string& time, const std::vector<std::string>& records)
{
    LevelDesign design;
    design.minutes = std::int16_t(std::stoi(time.substr(0, time.find(':'))));
    design.seconds = std::int16_t(std::stoi(time.substr(time.find(':') + 1)));
    for (const std::string& r : records) {
        const int x = std::stoi(r.substr(0, 2)), y = std::stoi(r.substr(3, 2));
        std::string token = r.substr(6, 2);
        if (token.size() == 2 && token[1] == '.')
            token.pop_back();
        for (char& c : token)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (token == "S") {
            design.start = CellPosition{x, y};
            design.setObject(x, y, LevelObject(Tile::Floor));
        } else if (token == "WA") {
            design.setObject(x, y,
                             LevelObject(Tile::Transporter, std::int16_t(std::stoi(r.substr(9, 2))),
                                         std::int16_t(std::stoi(r.substr(12, 2)))));
        } else if (const auto tile = tileForToken(token)) {
            design.setObject(x, y, LevelObject(*tile));
        }
    }
    return writeLevel(design);
}

// Walls round the rectangle of columns x0..x1 and rows y0..y1, and the objects inside.
std::string walled(const std::string& time, int x1, int y1, std::initializer_list<std::string> objects)
{
    std::vector<std::string> records;
    char buf[32];
    for (int x = 1; x <= x1; ++x)
        for (int y : {1, y1}) {
            std::snprintf(buf, sizeof buf, "%02d.%02d.B", x, y);
            records.push_back(buf);
        }
    for (int y = 2; y < y1; ++y)
        for (int x : {1, x1}) {
            std::snprintf(buf, sizeof buf, "%02d.%02d.B", x, y);
            records.push_back(buf);
        }
    records.insert(records.end(), objects.begin(), objects.end());
    return level(time, records);
}

struct KnownWin {
    const char* name;
    std::string bytes;
    const char* presses; // the one shortest win
    int transports;
    int bombs;
};

} // namespace

TEST(Solver, findsTheShortestWinOfSmallLevelsAndTheGameAgrees)
{
    const KnownWin cases[] = {
        // Landing on a transporter does not send the figure on; a key that is not a move does.
        {"transporterChainNeedsTheSpaceBar",
         walled("1:00", 9, 3, {"02.02.S", "03.02.WA.05.02", "05.02.WA.07.02", "08.02.EX"}), "R_R", 2, 0},
        // The exit lies right beside the start, behind a one-way tile pointing back.
        {"oneWayTileForcesTheDetour", walled("1:00", 5, 5, {"02.02.S", "03.02.P3", "04.02.EX", "03.03.B"}), "DDRRUU", 0,
         0},
        // The bomb explodes where it was set and takes the light wall beside it.
        {"bombThroughALightWall", walled("1:00", 6, 3, {"02.02.S", "03.02.BO", "04.02.B2", "05.02.EX"}), "RBRR", 0, 1},
        // The key below the start opens the door to its right for good.
        {"doorAfterItsKey", walled("1:00", 5, 4, {"02.02.S", "03.02.G", "04.02.EX", "02.03.GK", "03.03.B", "04.03.B"}),
         "DURR", 0, 0},
        // The switch turns the beams off; the figure never stands on it.
        {"switchBeforeItsLasers",
         walled("1:00", 6, 4, {"02.02.S", "03.02.L2", "04.02.L2", "05.02.EX", "02.03.L3", "03.03.B", "04.03.B"}),
         "DRRR", 0, 0},
        // A refused arrow at the top row runs the rules on the figure's own cell, as the
        // space bar does: the transporter under it fires.
        {"refusedArrowAtTheTopRowRunsTheOwnCell",
         level("1:00",
               {"01.01.B", "02.01.S", "03.01.WA.05.01", "05.01.WA.08.01", "07.01.B", "09.01.EX", "10.01.B", "01.02.B",
                "02.02.B", "03.02.B", "04.02.B", "05.02.B", "06.02.B", "07.02.B", "08.02.B", "09.02.B", "10.02.B"}),
         "RUR", 2, 0},
    };
    for (const KnownWin& k : cases) {
        SCOPED_TRACE(k.name);
        const LevelCheck c = checkLevelData(k.bytes);
        ASSERT_EQ(c.search.result, SolveResult::Solved);
        EXPECT_EQ(pressText(c.search.solution.presses), k.presses);
        EXPECT_EQ(c.search.solution.transports, k.transports);
        EXPECT_EQ(c.search.solution.bombs, k.bombs);
        EXPECT_TRUE(c.rulesReplay.won);
        EXPECT_EQ(c.rulesReplay.divergedAt, -1);
        EXPECT_TRUE(c.fits());
    }
}

namespace {

struct Disproof {
    const char* name;
    std::string bytes;
    ReasonKind reason;
    std::vector<Position> cells; // among the cells the reason names
    int needed = 0;              // bombs or presses, where the reason counts them
};

} // namespace

TEST(Solver, provesWhyALevelCannotBeWonAndNamesTheCells)
{
    const Disproof cases[] = {
        {"exitWalledIn",
         walled("1:00", 7, 5,
                {"02.02.S", "05.03.EX", "04.02.B", "04.03.B", "04.04.B", "05.02.B", "06.02.B", "06.03.B", "06.04.B",
                 "05.04.B"}),
         ReasonKind::ExitShutIn,
         {{4, 3}, {6, 3}, {5, 2}, {5, 4}}},
        // Seen from the smaller side: here the start is the one shut in.
        {"startWalledIn",
         walled("1:00", 20, 12, {"03.03.S", "02.03.B", "04.03.B", "03.02.B", "03.04.B", "15.09.EX"}),
         ReasonKind::StartShutIn,
         {{2, 3}, {4, 3}, {3, 2}, {3, 4}}},
        // A one-way tile pointing back shuts the start in as a wall does.
        {"oneWayTilePointsBack",
         walled("1:00", 6, 3, {"02.02.S", "03.02.P3", "04.02.EX"}),
         ReasonKind::StartShutIn,
         {{3, 2}}},
        {"onlyBombNeededTwice",
         walled("1:00", 8, 3, {"02.02.S", "03.02.BO", "04.02.B2", "06.02.B2", "07.02.EX"}),
         ReasonKind::TooFewBombs,
         {{4, 2}, {6, 2}},
         2},
        // Two layers of light wall round the exit, one bomb.
        {"twoLayersOneBomb",
         walled("1:00", 12, 9, {"02.02.S",  "02.03.BO", "06.04.B2", "07.04.B2", "08.04.B2", "06.05.B2", "08.05.B2",
                                "06.06.B2", "07.06.B2", "08.06.B2", "05.03.B2", "06.03.B2", "07.03.B2", "08.03.B2",
                                "09.03.B2", "05.04.B2", "09.04.B2", "05.05.B2", "09.05.B2", "05.06.B2", "09.06.B2",
                                "05.07.B2", "06.07.B2", "07.07.B2", "08.07.B2", "09.07.B2", "07.05.EX"}),
         ReasonKind::TooFewBombs,
         {},
         2},
        // Two light walls on the only way, two bombs in reach; but one of them lies in a cage of
        // light walls and costs the blast that frees it.
        {"secondBombInACage",
         test::asciiLevel(1, 0, R"(
##############
#So..L...L..E#
##.###########
#.....#
#.LLL.#
#.LoL.#
#.LLL.#
#.....#
#######)"),
         ReasonKind::TooFewBombs,
         {{6, 2}, {10, 2}},
         2},
        {"doorWithoutKey", walled("1:00", 5, 3, {"02.02.S", "03.02.R", "04.02.EX"}), ReasonKind::NoKey, {{3, 2}}},
        {"keyBehindItsOwnDoor",
         walled("1:00", 7, 3, {"02.02.S", "03.02.G", "04.02.GK", "05.02.EX"}),
         ReasonKind::KeyOutOfReach,
         {{4, 2}, {3, 2}}},
        // The exit wants the green key, which lies behind a red door; the red key lies behind
        // that door too: the red key is named, where the chain starts.
        {"chainStartsWithAKeyBehindItsOwnDoor",
         walled("1:00", 6, 5,
                {"02.02.S", "03.02.G", "04.02.EX", "05.02.B", "02.03.R", "03.03.B", "04.03.B", "05.03.B", "02.04.GK",
                 "03.04.RK"}),
         ReasonKind::KeyOutOfReach,
         {{3, 4}, {2, 3}}},
        {"lasersWithoutSwitch",
         walled("1:00", 5, 3, {"02.02.S", "03.02.L5", "04.02.EX"}),
         ReasonKind::NoSwitch,
         {{3, 2}}},
        {"switchBehindItsLasers",
         walled("1:00", 6, 4, {"02.02.S", "03.02.L2", "05.02.EX", "02.03.B", "03.03.B", "04.03.L3"}),
         ReasonKind::SwitchOutOfReach,
         {{4, 3}, {3, 2}}},
        {"noExit", walled("1:00", 4, 4, {"02.02.S"}), ReasonKind::NoExit, {}},
        {"noStart", walled("1:00", 5, 3, {"03.02.EX"}), ReasonKind::NoStart, {}},
        // 27 presses along a corridor take 9 s at 3 presses a second.
        {"tooLittleTime", walled("0:08", 30, 3, {"02.02.S", "29.02.EX"}), ReasonKind::TooLittleTime, {}, 27},
        // The exit is three presses away behind a door, but its key far behind the start:
        // the search finds out that 15 presses are not enough.
        {"keyTooFarForTheTime",
         walled("0:05", 20, 3, {"15.02.S", "16.02.G", "18.02.EX", "02.02.GK"}),
         ReasonKind::TooLittleTime,
         {}},
        // Enough bombs by count, but the second lies behind the second light wall: only the
        // search sees that.
        {"secondBombBehindTheSecondWall",
         walled("1:00", 9, 4,
                {"02.02.S", "03.02.BO", "04.02.B2", "06.02.B2", "08.02.EX", "02.03.B", "03.03.B", "04.03.B", "05.03.B",
                 "06.03.B", "07.03.BO", "08.03.B"}),
         ReasonKind::NoRoute,
         {}},
    };
    CheckOptions options;
    options.stopAtLevelTime = true;
    for (const Disproof& d : cases) {
        SCOPED_TRACE(d.name);
        const LevelCheck c = checkLevelData(d.bytes, options);
        EXPECT_EQ(c.search.result, SolveResult::Unwinnable);
        EXPECT_FALSE(c.solvable());
        EXPECT_FALSE(c.fits());
        std::ostringstream named;
        named << "named:";
        for (const Position& cell : c.search.reason.cells)
            named << " " << cell.x << "," << cell.y;
        SCOPED_TRACE(named.str());
        EXPECT_EQ(int(c.search.reason.kind), int(d.reason)) << reasonText(c.search.reason);
        EXPECT_FALSE(reasonText(c.search.reason).empty());
        for (const Position& cell : d.cells)
            EXPECT_NE(std::find(c.search.reason.cells.begin(), c.search.reason.cells.end(), cell),
                      c.search.reason.cells.end())
                << "cell " << cell.x << "," << cell.y << " not named";
        if (d.needed > 0) {
            EXPECT_EQ(c.search.reason.needed, d.needed);
        }
    }
}

TEST(Solver, weighsTheWinAgainstTheLevelClock)
{
    // 27 presses along a corridor: 9 s at 3 presses a second, 5.4 s at 5.
    std::string bytes = walled("0:08", 30, 3, {"02.02.S", "29.02.EX"});
    const LevelCheck slow = checkLevelData(bytes);
    ASSERT_TRUE(slow.solvable()) << "without the time as a bound the route is found to be shown";
    EXPECT_EQ(slow.search.solution.presses.size(), 27u);
    EXPECT_NEAR(slow.estimatedSeconds, 9.0, 1e-9);
    EXPECT_EQ(slow.levelSeconds, 8);
    EXPECT_FALSE(slow.fits());

    // Within the presses the time allows, but the transporter trips take it over the limit.
    const LevelCheck trips =
        checkLevelData(walled("0:04", 9, 3, {"02.02.S", "03.02.WA.05.02", "05.02.WA.07.02", "08.02.EX"}));
    ASSERT_TRUE(trips.solvable());
    EXPECT_NEAR(trips.estimatedSeconds, 5.0, 1e-9);
    EXPECT_FALSE(trips.fits());

    const LevelCheck fast = checkLevelData(bytes, {5.0, {}});
    EXPECT_NEAR(fast.estimatedSeconds, 5.4, 1e-9);
    EXPECT_TRUE(fast.fits());
    EXPECT_TRUE(fast.timedReplay.won);

    // Trips and bombs cost their animation time on top of the presses.
    const LevelCheck trip =
        checkLevelData(walled("1:00", 9, 3, {"02.02.S", "03.02.WA.05.02", "05.02.WA.07.02", "08.02.EX"}));
    EXPECT_NEAR(trip.estimatedSeconds, 3 / 3.0 + 2 * 2.0, 1e-9);
    const LevelCheck bomb = checkLevelData(walled("1:00", 6, 3, {"02.02.S", "03.02.BO", "04.02.B2", "05.02.EX"}));
    EXPECT_NEAR(bomb.estimatedSeconds, 4 / 3.0 + 2.1, 1e-9);
}

TEST(Solver, givesUpOnlyPastTheBudgetsItIsGivenAndSaysWhatItHasProven)
{
    // An open field with bombs, the exit in a room of light walls: many states before the
    // shortest win is certain.
    std::vector<std::string> records = {"SEC0", "MIN9", "02.02.S", "40.40.EX"};
    char buf[32];
    for (int i = 0; i < 12; ++i) {
        std::snprintf(buf, sizeof buf, "%02d.%02d.BO", 3 + 3 * i, 5 + (i % 4) * 7);
        records.push_back(buf);
    }
    for (int x = 38; x <= 42; ++x)
        for (int y = 38; y <= 42; ++y)
            if (x == 38 || x == 42 || y == 38 || y == 42) {
                std::snprintf(buf, sizeof buf, "%02d.%02d.B2", x, y);
                records.push_back(buf);
            }
    std::string bytes;
    for (const auto& r : records)
        bytes += r + "\r\n";

    CheckOptions options;
    options.limits.maxStates = 50;
    const LevelCheck capped = checkLevelData(bytes, options);
    EXPECT_EQ(capped.search.result, SolveResult::Unknown);
    EXPECT_TRUE(capped.unknown());
    EXPECT_FALSE(capped.fits());
    EXPECT_EQ(capped.search.reason.kind, ReasonKind::StateBudget);
    EXPECT_LE(capped.search.statesExplored, 50u);
    // Proven even so: 75 presses on the straight way, and a bomb.
    EXPECT_GE(capped.search.reason.needed, 76);

    std::atomic<bool> cancel{true};
    options.limits = {};
    options.limits.cancel = &cancel;
    const LevelCheck cancelled = checkLevelData(bytes, options);
    EXPECT_EQ(cancelled.search.result, SolveResult::Unknown);
    EXPECT_EQ(cancelled.search.reason.kind, ReasonKind::Cancelled);

    options.limits = {};
    const LevelCheck decided = checkLevelData(bytes, options);
    ASSERT_EQ(decided.search.result, SolveResult::Solved);
    EXPECT_TRUE(decided.rulesReplay.won);
    EXPECT_EQ(decided.search.solution.bombs, 1);

    // Everything the search holds counts against its memory: with half of what the decided
    // search held, it stops early and names the memory as the budget that ran out.
    options.limits.maxBytes = decided.search.bytesHeld / 2;
    const LevelCheck small = checkLevelData(bytes, options);
    EXPECT_EQ(small.search.result, SolveResult::Unknown);
    EXPECT_EQ(small.search.reason.kind, ReasonKind::MemoryBudget);
    EXPECT_LT(small.search.statesExplored, decided.search.statesExplored);
    EXPECT_LT(small.search.bytesHeld, decided.search.bytesHeld);
}

TEST(LevelWarnings, nameTheLineOfWhatTheGameWouldSilentlyAbsorb)
{
    const std::string bytes = "SEC0\r\nMIN1\r\n"
                              "02.02.XY\r\n"       // 3: unknown token
                              "-1.05.B\r\n"        // 4: outside the map
                              "03.03.B\r\n"        // 5
                              "03.03.B2\r\n"       // 6: second record on (3, 3)
                              "04.04.WA.03.03\r\n" // 7: onto a wall
                              "05.05.WA.-5.01\r\n" // 8: outside the map
                              "06.06.SI." +
                              std::string(101, 'x') +
                              "\r\n"                      // 9: cut at 100
                              "07.07.SI.Hallo, Welt\r\n"; // 10: ends at a comma
    const LevelCheck c = checkLevelData(bytes);
    std::vector<std::pair<int, WarningKind>> seen;
    for (const LevelWarning& w : c.warnings)
        seen.emplace_back(w.line, w.kind);
    const std::vector<std::pair<int, WarningKind>> expected = {
        {3, WarningKind::UnknownToken},
        {4, WarningKind::OutsideMap},
        {6, WarningKind::SameCell},
        {7, WarningKind::TransporterOntoWall},
        {8, WarningKind::TransporterOutsideMap},
        {9, WarningKind::SignCut},
        {10, WarningKind::SignEndsAtComma},
        {10, WarningKind::UnknownToken}, // " Welt" read as the next record
        {0, WarningKind::NoStart},
        {0, WarningKind::NoExit},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(checkLevelData(walled("1:00", 4, 3, {"02.02.S", "03.02.EX"})).warnings.empty());
}

namespace {

// The fewest presses that win, by a breadth-first search over every press from every state,
// without any of the checker's proofs, bounds or pruning; -1 when no press sequence wins.
int plainBreadthFirst(const std::string& bytes)
{
    auto play = std::make_unique<HeadlessGame<>>();
    play->game.LoadLevelData(bytes);
    const CompactLevel level(play->game.map());
    const Position start{play->game.state().PlayerX, play->game.state().PlayerY};
    std::vector<std::vector<Word>> layer{level.initialState(start)};
    std::unordered_set<std::string> seen;
    auto key = [](const std::vector<Word>& s) {
        return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 8);
    };
    seen.insert(key(layer.front()));
    for (int depth = 0; !layer.empty(); ++depth) {
        std::vector<std::vector<Word>> next;
        for (const std::vector<Word>& s : layer) {
            for (Press p : kAllPresses) {
                std::vector<Word> t = s;
                if (level.apply(t.data(), p).won)
                    return depth + 1;
                if (seen.insert(key(t)).second)
                    next.push_back(std::move(t));
            }
        }
        layer = std::move(next);
    }
    return -1;
}

// The least cost of a win against the clock, and among wins of that cost the fewest presses,
// by a search over every press from every state in that order, without the checker's proofs,
// bounds or pruning: tenths of a press at the pace, a bomb's and a transporter trip's wait in
// the same tenths; -1 when nothing wins.
std::pair<long, long> plainQuickest(const std::string& bytes, double pace)
{
    auto play = std::make_unique<HeadlessGame<>>();
    play->game.LoadLevelData(bytes);
    const CompactLevel level(play->game.map());
    const Position start{play->game.state().PlayerX, play->game.state().PlayerY};
    const long bombWait = long(std::floor(Timing::BombWait * pace * 10 + 1e-9));
    const long trip = long(std::floor(Timing::TransporterTrip * pace * 10 + 1e-9));
    using Entry = std::tuple<long, long, std::vector<Word>>; // cost, presses, state
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::unordered_set<std::string> done;
    open.push({0, 0, level.initialState(start)});
    while (!open.empty()) {
        const auto [cost, presses, s] = open.top();
        open.pop();
        if (s.empty())
            return {cost, presses};
        if (!done.insert(std::string(reinterpret_cast<const char*>(s.data()), s.size() * 8)).second)
            continue;
        for (Press p : kAllPresses) {
            std::vector<Word> t = s;
            const CompactLevel::Step step = level.apply(t.data(), p);
            const long next = cost + 10 + (step.bombSet ? bombWait : 0) + (step.transported ? trip : 0);
            if (step.won)
                open.push({next, presses + 1, {}}); // an empty state: the win, taken when it is the cheapest
            else if (step.changed)
                open.push({next, presses + 1, std::move(t)});
        }
    }
    return {-1, -1};
}

// Every tile a level file can name, read from the tile table: a new tile joins by itself.
const std::vector<TileCode>& placeableTiles()
{
    static const std::vector<TileCode> tiles = [] {
        std::vector<TileCode> all;
        for (int code = 0; code < TileCount; ++code)
            if (!tileInfo(code).token.empty())
                all.push_back(TileCode(code));
        return all;
    }();
    return tiles;
}

enum class Mix {
    EveryTile, // every placeable tile alike, and walls besides
    Bombs,     // smaller, full of bombs and light walls
};

// A small walled level of random objects, written by the game's own level writer. With
// `dark`, every cell of the room that holds nothing is darkness instead of the random floor.
std::string randomLevel(std::mt19937& rng, Mix mix, bool dark)
{
    const int W = mix == Mix::Bombs ? 8 : 11, H = mix == Mix::Bombs ? 6 : 8;
    static const std::vector<std::string> kSigns = {"Achtung!", "Bomben sprengen leichte Wände", "Hier entlang"};
    LevelDesign design;
    design.minutes = 9;
    design.seconds = 59;
    auto inside = [&] { return CellPosition{2 + int(rng() % unsigned(W - 1)), 2 + int(rng() % unsigned(H - 1))}; };
    auto put = [&](CellPosition at, TileCode tile) {
        LevelObject object(tile);
        if (isTransporter(tile)) {
            const CellPosition to = inside();
            object.warpX = std::int16_t(to.x), object.warpY = std::int16_t(to.y);
        } else if (isSign(tile)) {
            object.signText = kSigns[rng() % kSigns.size()];
        }
        design.setObject(at.x, at.y, object);
    };
    for (int x = 1; x <= W + 1; ++x)
        put({x, 1}, Tile::Wall), put({x, H + 1}, Tile::Wall);
    for (int y = 2; y <= H; ++y)
        put({1, y}, Tile::Wall), put({W + 1, y}, Tile::Wall);
    for (int y = 2; y <= H; ++y)
        for (int x = 2; x <= W; ++x) {
            if (rng() % 100 >= 40) {
                if (dark)
                    put({x, y}, Tile::Darkness);
                continue;
            }
            TileCode tile = placeableTiles()[rng() % placeableTiles().size()];
            if (mix == Mix::EveryTile && rng() % 4 == 0)
                tile = Tile::Wall;
            else if (mix == Mix::Bombs)
                tile = std::array<TileCode, 6>{Tile::Wall,      Tile::LightWall, Tile::LightWall,
                                               Tile::LightWall, Tile::Bomb,      Tile::Bomb}[rng() % 6];
            put({x, y}, tile);
        }
    // Start and exit last, so that they win over what lay there.
    put(inside(), Tile::Exit);
    design.start = inside();
    design.setObject(design.start->x, design.start->y, LevelObject(Tile::Floor));
    return writeLevel(design);
}

} // namespace

// The search walks from place to place where something happens; against the clock it weighs
// waits, and on a small budget it may answer with a route that is not the shortest. Each way
// it must agree with a search over every single press.
TEST(Solver, searchFromPlaceToPlaceNeedsAsFewPressesAsAPlainBreadthFirstSearch)
{
    std::mt19937 rng(4711);
    int won = 0, lost = 0, notShortest = 0;
    CheckOptions timed;
    timed.stopAtLevelTime = true;
    CheckOptions small;
    small.limits.maxStates = 8;
    for (int i = 0; i < 300; ++i) {
        const std::string bytes = randomLevel(rng, i % 6 == 5 ? Mix::Bombs : Mix::EveryTile, i % 4 < 2);
        SCOPED_TRACE(bytes);
        const int fewest = plainBreadthFirst(bytes);
        const LevelCheck c = checkLevelData(bytes);
        const LevelCheck quickest = checkLevelData(bytes, timed);
        const LevelCheck cut = checkLevelData(bytes, small);
        if (fewest < 0) {
            ++lost;
            EXPECT_EQ(c.search.result, SolveResult::Unwinnable) << pressText(c.search.solution.presses);
            EXPECT_EQ(quickest.search.result, SolveResult::Unwinnable);
            EXPECT_NE(cut.search.result, SolveResult::Solved);
            continue;
        }
        ++won;
        ASSERT_EQ(c.search.result, SolveResult::Solved) << reasonText(c.search.reason);
        EXPECT_TRUE(c.search.shortest);
        EXPECT_EQ(int(c.search.solution.presses.size()), fewest);
        EXPECT_EQ(c.search.pressesAtLeast, fewest);
        EXPECT_TRUE(c.rulesReplay.won);
        // The level time is ample: the quickest win is found, no slower than the shortest,
        // with no fewer presses, and its time is the least proven.
        ASSERT_EQ(quickest.search.result, SolveResult::Solved) << reasonText(quickest.search.reason);
        EXPECT_TRUE(quickest.fits());
        EXPECT_LE(quickest.estimatedSeconds, c.estimatedSeconds + 1e-9);
        EXPECT_GE(int(quickest.search.solution.presses.size()), fewest);
        EXPECT_NEAR(quickest.search.leastSeconds, quickest.estimatedSeconds, 1e-9);
        // Among the quickest, the one of fewest presses.
        const Solution& q = quickest.search.solution;
        EXPECT_EQ(std::make_pair(long(q.presses.size()) * 10 +
                                     long(std::floor(Timing::BombWait * 30 + 1e-9)) * q.bombs +
                                     long(std::floor(Timing::TransporterTrip * 30 + 1e-9)) * q.transports,
                                 long(q.presses.size())),
                  plainQuickest(bytes, 3.0));
        // Cut short, any route given wins, and the bound proven is no more than the fewest.
        EXPECT_LE(cut.search.pressesAtLeast, fewest);
        if (cut.search.result == SolveResult::Solved) {
            EXPECT_TRUE(cut.rulesReplay.won);
            EXPECT_GE(int(cut.search.solution.presses.size()), fewest);
            if (cut.search.shortest) {
                EXPECT_EQ(int(cut.search.solution.presses.size()), fewest);
            } else {
                ++notShortest;
                EXPECT_EQ(cut.search.reason.kind, ReasonKind::StateBudget);
            }
        } else {
            EXPECT_EQ(cut.search.result, SolveResult::Unknown);
        }
    }
    // The random levels are a fair mix of both, and the small budget cuts some searches short
    // after a win was found.
    EXPECT_GT(won, 100);
    EXPECT_GT(lost, 10);
    EXPECT_GT(notShortest, 0);
}

TEST(Solver, dropsAStartTheBoundProvesHopelessInsteadOfQueueingIt)
{
    // A random small level, reduced: its only bomb lies outside the walls, and the bound on
    // the start came back as "no way" (it once became an index into the open list).
    const std::string bytes =
        level("0:40", {"20.15.s",  "14.10.B",        "14.11.B",  "15.09.B", "15.12.B", "15.15.BO", "16.10.B",
                       "16.13.L1", "17.10.B",        "17.12.EX", "17.14.B", "17.15.B", "18.09.B",  "18.13.B2",
                       "18.16.B",  "19.10.WA.11.11", "19.12.B2", "19.16.B", "20.11.B", "20.16.B",  "21.12.B",
                       "21.16.B",  "22.13.L4",       "22.16.B",  "23.13.B", "23.16.B", "24.14.B",  "24.15.B"});
    CheckOptions options;
    options.stopAtLevelTime = true;
    const LevelCheck c = checkLevelData(bytes, options);
    EXPECT_EQ(c.search.result, SolveResult::Unwinnable);
    EXPECT_EQ(c.search.reason.kind, ReasonKind::NoRoute);
    EXPECT_FALSE(reasonText(c.search.reason).empty());
    EXPECT_EQ(plainBreadthFirst(bytes), -1);
}

// The search for the shortest route leaves out a blast that opens nothing and shortens
// nothing, but keeps one that looks the same and is the shortest way: in a wall the figure
// can walk round, a light wall between two cells it already reaches.
TEST(Solver, leavesOutOnlyBlastsNoShorterRouteSets)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool blasts; // the shortest route sets a bomb
    };
    const std::vector<Case> cases = {
        {"a light wall in a wall round which the figure walks",
         walled("1:00", 11, 8,
                {"02.02.S", "03.02.BO", "06.02.B2", "06.03.B", "06.04.B", "06.05.B", "06.06.B", "08.02.EX"}),
         true},
        {"a light wall in a recess, and the exit open",
         walled("1:00", 11, 8,
                {"02.03.S", "03.03.BO", "02.02.B", "03.02.B", "04.02.B2", "05.02.B", "06.02.B", "09.04.EX"}),
         false},
        {"a light wall in a recess, beside the way to the light wall that shuts in the exit",
         walled("1:00", 11, 8,
                {"02.03.S", "03.03.BO", "03.04.BO", "02.02.B", "03.02.B", "04.02.B2", "05.02.B", "06.02.B",
                 "07.02.B", "08.02.B",  "09.02.B",  "10.02.B", "02.05.B", "03.05.B",  "04.05.B", "05.05.B",
                 "06.05.B", "07.05.B",  "08.05.B2", "09.05.B", "10.05.B", "09.07.EX"}),
         true},
    };
    CheckOptions timed;
    timed.stopAtLevelTime = true;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LevelCheck c = checkLevelData(k.bytes);
        ASSERT_EQ(c.search.result, SolveResult::Solved) << reasonText(c.search.reason);
        EXPECT_TRUE(c.search.shortest);
        EXPECT_EQ(int(c.search.solution.presses.size()), plainBreadthFirst(k.bytes));
        EXPECT_EQ(c.search.solution.bombs > 0, k.blasts) << pressText(c.search.solution.presses);
        EXPECT_TRUE(c.rulesReplay.won);
        const LevelCheck quickest = checkLevelData(k.bytes, timed);
        ASSERT_EQ(quickest.search.result, SolveResult::Solved);
        EXPECT_TRUE(quickest.search.shortest);
        EXPECT_LE(quickest.estimatedSeconds, c.estimatedSeconds + 1e-9);
        EXPECT_TRUE(quickest.timedReplay.won);
    }
}

// Darkness is walked on like floor: a blast that opens a way across it is no useless blast.
TEST(Solver, walksAcrossDarknessAsAcrossFloor)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* presses; // the one shortest win, when only one is
    };
    const std::vector<Case> cases = {
        {"a corridor: bomb, light wall, darkness, exit", test::asciiLevel(1, 0, R"(
########
#So.L@E#
########)"),
         "RRBRRR"},
        {"a room whose empty cells are darkness",
         test::asciiLevel(
             9, 59, R"(
############
#@@@@v@.@-@#
#S@@.og#>@<#
#@@@v@@@@#@#
#^@@@@@@@#@#
#d@#@@v@L@@#
#@@@#@@.@.@#
#@@@@@@..@E#
############)",
             {"08.02.SI.Bomben sprengen leichte Wände", "08.07.WA.09.02", "08.08.SI.Achtung!", "09.08.WA.04.07"}),
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const LevelCheck c = checkLevelData(k.bytes);
        ASSERT_EQ(c.search.result, SolveResult::Solved) << reasonText(c.search.reason);
        EXPECT_TRUE(c.search.shortest);
        EXPECT_EQ(int(c.search.solution.presses.size()), plainBreadthFirst(k.bytes));
        if (k.presses) {
            EXPECT_EQ(pressText(c.search.solution.presses), k.presses);
        }
        EXPECT_TRUE(c.rulesReplay.won);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Soft-locks on small levels: the first press into each trap, what it is told as, and
// whether a sign on the way warns of it.

#include "SoftLocks.h"
#include "AsciiLevel.h"
#include "Fairness.h"
#include "FairnessOutput.h"
#include "HeadlessGame.h"

#include <gtest/gtest.h>

#include "CompactLevel.h"
#include "StateStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace virelda;
using namespace virelda::levelcheck;
using virelda::test::asciiLevel;

namespace {

SoftLockReport softLocksOf(const std::string& bytes, const SoftLockLimits& limits = {})
{
    auto loaded = std::make_unique<HeadlessGame<>>();
    loaded->game.LoadLevelData(bytes);
    const GameState& s = loaded->game.state();
    return findSoftLocks(loaded->game.map(), {s.PlayerX, s.PlayerY}, limits);
}

std::vector<Position> cells(std::initializer_list<Position> list)
{
    return list;
}

// The cave of a one-way tile: at (3,2) it lets the figure in moving left, never back out.
constexpr const char* kOneWayCave = R"(
###############
#.<.S........E#
###############)";

struct ExpectedLock {
    SoftLockKind kind;
    const char* text;
    const char* way;
    std::vector<Position> cells;
    bool signedWay;
    Position sign;
};

struct Case {
    const char* name;
    std::string level;
    std::vector<ExpectedLock> locks;
};

} // namespace

TEST(SoftLocks, findTheFirstPressIntoEachTrapAndTellItOnce)
{
    const Case cases[] = {
        {"theOnlyBombSetBeforeItsWall",
         asciiLevel(1, 0, R"(
########
#So..LE#
########)"),
         {{SoftLockKind::Bomb,
           "B auf (3, 2) vor der leichten Wand: die einzige Bombe ist verloren",
           "RB",
           cells({{3, 2}}),
           false,
           {}}}},
        // With a spare bomb one stray B is survivable; only the second one is lost.
        {"aSpareBombForgivesOneStrayB",
         asciiLevel(1, 0, R"(
#########
#Soo..LE#
#########)"),
         {{SoftLockKind::Bomb,
           "B auf (4, 2) vor der leichten Wand: die einzige Bombe ist verloren",
           nullptr,
           cells({{4, 2}}),
           false,
           {}}}},
        // Blowing away the light wall that does not matter wastes the bomb as well.
        {"theBombOnTheWrongLightWall",
         asciiLevel(1, 0, R"(
##L#####
#So..LE#
########)"),
         {{SoftLockKind::Bomb,
           "B auf (3, 2) an der falschen leichten Wand: die einzige Bombe ist verloren",
           "RB",
           cells({{3, 2}, {3, 1}}),
           false,
           {}}}},
        {"aOneWayTileIntoADeadEnd",
         asciiLevel(1, 0, kOneWayCave),
         {{SoftLockKind::OneWay,
           "Einbahnstra\xC3\x9F"
           "e auf (3, 2), verlassen nach (2, 2): danach f\xC3\xBChrt kein Weg mehr zum Ausgang",
           "LLL",
           cells({{3, 2}, {2, 2}}),
           false,
           {}}}},
        {"aTransporterOntoAnIsland",
         asciiLevel(1, 0, R"(
#########
#S....E.#
##.######
#########
#...#
#####)",
                    {"03.03.WA.03.05"}),
         {{SoftLockKind::Transporter,
           "Transporter auf (3, 3) nach (3, 5): danach f\xC3\xBChrt kein Weg mehr zum Ausgang",
           "RD",
           cells({{3, 3}, {3, 5}}),
           false,
           {}}}},
        // A sign on the only way in, right before the trap, warns of it.
        {"aSignOnTheOnlyWayIn",
         asciiLevel(1, 0, kOneWayCave,
                    {"04.02.SI.Kein Weg zur\xC3\xBC"
                     "ck!"}),
         {{SoftLockKind::OneWay,
           "Einbahnstra\xC3\x9F"
           "e auf (3, 2), verlassen nach (2, 2): danach f\xC3\xBChrt kein Weg mehr zum Ausgang",
           "LLL",
           cells({{3, 2}, {2, 2}}),
           true,
           {4, 2}}}},
        // A sign beside the trap that the way in does not cross warns nobody.
        {"aSignBesideTheWayIn",
         asciiLevel(1, 0, kOneWayCave,
                    {"06.02.SI.Kein Weg zur\xC3\xBC"
                     "ck!"}),
         {{SoftLockKind::OneWay,
           "Einbahnstra\xC3\x9F"
           "e auf (3, 2), verlassen nach (2, 2): danach f\xC3\xBChrt kein Weg mehr zum Ausgang",
           "LLL",
           cells({{3, 2}, {2, 2}}),
           false,
           {}}}},
        // Nor does a sign on every way in but far from the trap: it is read as being about
        // something else.
        {"aSignFarFromTheTrap",
         asciiLevel(1, 0, R"(
################
#.<.........S.E#
################)",
                    {"12.02.SI.Willkommen!"}),
         {{SoftLockKind::OneWay,
           "Einbahnstra\xC3\x9F"
           "e auf (3, 2), verlassen nach (2, 2): danach f\xC3\xBChrt kein Weg mehr zum Ausgang",
           nullptr,
           cells({{3, 2}, {2, 2}}),
           false,
           {}}}},
        // One-way tiles that can be walked round, and a bomb beside its wall.
        {"noTrapWhereEveryStepCanBeUndone",
         asciiLevel(1, 0, R"(
#######
#S>.LE#
#.....#
#######)",
                    {"04.02.BO"}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoftLockReport report = softLocksOf(c.level);
        EXPECT_TRUE(report.complete);
        ASSERT_EQ(report.locks.size(), c.locks.size());
        for (std::size_t i = 0; i < c.locks.size(); ++i) {
            const SoftLock& got = report.locks[i];
            const ExpectedLock& want = c.locks[i];
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.text, want.text);
            if (want.way) {
                EXPECT_EQ(pressText(got.way), want.way);
            }
            EXPECT_EQ(got.cells, want.cells);
            EXPECT_EQ(got.signedWay, want.signedWay);
            if (want.signedWay) {
                EXPECT_EQ(got.sign, want.sign);
                EXPECT_EQ(got.signText, "Kein Weg zur\xC3\xBC"
                                        "ck!");
            }
        }
    }
}

TEST(SoftLocks, reportTheFirstUnwarnedWayWhenOnlySomeWaysPassASign)
{
    // Two ways lead to the cave's mouth: the short one over a sign, the long one round the
    // block below without it.
    const std::string bytes = asciiLevel(1, 0, R"(
##############
#.<..S.......E#
##...#########
###..#
######)",
                                         {"04.02.SI.Kein Weg zur\xC3\xBC"
                                          "ck!"});
    const SoftLockReport report = softLocksOf(bytes);
    ASSERT_EQ(report.locks.size(), 1u);
    EXPECT_FALSE(report.locks[0].signedWay);
    EXPECT_EQ(report.locks[0].from, (Position{3, 2}));
    EXPECT_EQ(pressText(report.locks[0].way), "LDLLUL"); // round the block, not over the sign
}

TEST(SoftLocks, aBoundSearchSaysSoAndReportsOnlyProvenTraps)
{
    // Every bomb taken or set makes a new place; the one-way tile's cave is the only trap.
    const std::string bytes = asciiLevel(1, 0, R"(
####################
#.<.S.ooooo.......E#
####################)");
    const SoftLockReport full = softLocksOf(bytes);
    ASSERT_TRUE(full.complete);
    ASSERT_EQ(full.locks.size(), 1u);
    ASSERT_GT(full.states, 12u);

    for (std::size_t bound : {2u, 6u, 12u}) {
        SCOPED_TRACE(bound);
        const SoftLockReport cut = softLocksOf(bytes, {bound});
        EXPECT_FALSE(cut.complete);
        EXPECT_EQ(cut.stoppedBy, ReasonKind::StateBudget);
        EXPECT_LE(cut.states, bound);
        for (const SoftLock& lock : cut.locks)
            EXPECT_EQ(lock.text, full.locks[0].text);
    }
    // The editor's Cancel stops it the same way, and so does the memory bound.
    const std::atomic<bool> cancelled{true};
    SoftLockLimits limits;
    limits.cancel = &cancelled;
    const SoftLockReport stopped = softLocksOf(bytes, limits);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(stopped.stoppedBy, ReasonKind::Cancelled);
    EXPECT_TRUE(stopped.locks.empty());
    SoftLockLimits tight;
    tight.maxBytes = 1;
    const SoftLockReport small = softLocksOf(bytes, tight);
    EXPECT_FALSE(small.complete);
    EXPECT_EQ(small.stoppedBy, ReasonKind::MemoryBudget);
    EXPECT_EQ(full.stoppedBy, ReasonKind::None);
}

// Once the figure has gone through the one-way tile into the right-hand cave it is lost,
// whatever it does there. A search cut short inside the cave must not blame the later step
// into the pocket below it: that step is not where the level was lost.
TEST(SoftLocks, aBoundSearchDoesNotBlameAPressAfterTheFigureIsLost)
{
    const std::string bytes = asciiLevel(1, 0, R"(
##############
#E.S>.....ooo#
######d#######
######.#######
##############)");
    const SoftLockReport full = softLocksOf(bytes);
    ASSERT_TRUE(full.complete);
    ASSERT_EQ(full.locks.size(), 1u);
    EXPECT_EQ(full.locks[0].cells, cells({{5, 2}, {6, 2}}));

    for (std::size_t bound : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(bound);
        const SoftLockReport cut = softLocksOf(bytes, {bound});
        EXPECT_FALSE(cut.complete);
        for (const SoftLock& lock : cut.locks)
            EXPECT_EQ(lock.text, full.locks[0].text);
    }
}

namespace {

// A small room full of light walls and bombs, with the exit walled in by light walls, so
// that most bombs set in the wrong place lose the level.
std::string denseRoom(std::mt19937& rng)
{
    constexpr int W = 9, H = 7;
    std::string rows;
    std::vector<std::string> grid(H + 2, std::string(W + 2, '#'));
    for (int y = 1; y <= H; ++y)
        for (int x = 1; x <= W; ++x)
            grid[y][x] = '.';
    const int ex = 2 + int(rng() % (W - 2)), ey = 2 + int(rng() % (H - 2));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            grid[ey + dy][ex + dx] = (dx || dy) ? (rng() % 4 ? 'L' : '#') : 'E';
    const auto place = [&](char c, int n) {
        while (n > 0) {
            const int x = 1 + int(rng() % W), y = 1 + int(rng() % H);
            if (grid[y][x] == '.')
                grid[y][x] = c, --n;
        }
    };
    place('L', 3 + int(rng() % 5));
    place('o', 2 + int(rng() % 2));
    if (rng() % 2)
        place('g', 1), place('G', 1);
    place('S', 1);
    for (const std::string& row : grid)
        rows += "\n" + row;
    return asciiLevel(9, 0, rows);
}

// Every state by plain breadth-first search over whole states, and which can still win.
struct PlainGraph {
    std::map<std::vector<Word>, std::uint32_t> index;
    std::vector<std::vector<Word>> states;
    std::vector<std::array<std::uint32_t, 6>> next;
    std::vector<std::uint32_t> depth;
    std::vector<bool> alive;

    PlainGraph(const CompactLevel& level, Position start)
    {
        add(level.initialState(start), 0);
        std::vector<bool> wins;
        for (std::uint32_t i = 0; i < states.size(); ++i) {
            next.emplace_back();
            wins.push_back(false);
            for (int p = 0; p < 6; ++p) {
                std::vector<Word> s = states[i];
                const CompactLevel::Step step = level.apply(s.data(), kAllPresses[p]);
                wins[i] = wins[i] || step.won;
                next[i][std::size_t(p)] = step.changed ? add(s, depth[i] + 1) : StateStore::kNone;
            }
        }
        alive = wins;
        for (bool more = true; more;) {
            more = false;
            for (std::uint32_t i = 0; i < states.size(); ++i)
                for (const std::uint32_t t : next[i])
                    if (!alive[i] && t != StateStore::kNone && alive[t])
                        alive[i] = more = true;
        }
    }
    std::uint32_t add(const std::vector<Word>& s, std::uint32_t d)
    {
        const auto [it, fresh] = index.emplace(s, std::uint32_t(states.size()));
        if (fresh)
            states.push_back(s), depth.push_back(d);
        return it->second;
    }
};

// A dense room loaded as the game loads it, with every state of it by the plain search.
struct DenseRoom {
    explicit DenseRoom(const std::string& bytes)
        : loaded(std::make_unique<HeadlessGame<>>())
        , start(load(*loaded, bytes))
        , level(loaded->game.map())
        , plain(level, start)
    { }
    static Position load(HeadlessGame<>& game, const std::string& bytes)
    {
        game.game.LoadLevelData(bytes);
        return {game.game.state().PlayerX, game.game.state().PlayerY};
    }
    // The trap's way is real: alive until its last press, lost after it.
    void expectReal(const SoftLock& lock) const
    {
        std::vector<Word> s = level.initialState(start);
        for (std::size_t k = 0; k < lock.way.size(); ++k) {
            EXPECT_TRUE(plain.alive[plain.index.at(s)]) << k;
            ASSERT_TRUE(level.apply(s.data(), lock.way[k]).changed) << k;
        }
        EXPECT_FALSE(plain.alive[plain.index.at(s)]);
    }
    std::unique_ptr<HeadlessGame<>> loaded;
    Position start;
    CompactLevel level;
    PlainGraph plain;
};

} // namespace

// On rooms where nearly every state is a different place, the search still looks at all
// of them, and agrees with a plain search over whole states on which bomb loses the level
// first and how soon.
TEST(SoftLocks, denseRoomsAgreeWithAPlainSearchOverWholeStates)
{
    std::mt19937 rng(2026);
    int withTrap = 0;
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        const DenseRoom room(denseRoom(rng));
        const PlainGraph& plain = room.plain;
        const SoftLockReport report = findSoftLocks(room.loaded->game.map(), room.start);
        ASSERT_TRUE(report.complete);

        // The fewest presses into a lost state, by what the fatal press is.
        std::uint32_t firstBomb = StateStore::kNone;
        bool otherTrap = false;
        for (std::uint32_t i = 0; i < plain.states.size(); ++i)
            for (int p = 0; p < 6; ++p)
                if (const std::uint32_t t = plain.next[i][std::size_t(p)];
                    plain.alive[i] && t != StateStore::kNone && !plain.alive[t]) {
                    if (kAllPresses[p] == Press::Bomb)
                        firstBomb = std::min(firstBomb, plain.depth[i] + 1);
                    else
                        otherTrap = true;
                }
        EXPECT_FALSE(otherTrap);
        ASSERT_EQ(report.locks.size(), firstBomb == StateStore::kNone ? 0u : 1u);
        if (report.locks.empty())
            continue;
        ++withTrap;
        const SoftLock& lock = report.locks[0];
        EXPECT_EQ(lock.kind, SoftLockKind::Bomb);
        EXPECT_EQ(lock.way.size(), firstBomb);
        room.expectReal(lock);
    }
    EXPECT_GE(withTrap, 4); // the rooms are made so that most have a bomb trap
}

// Cut short before its breadth-first search got as far as a win, the search still proves a
// bomb trap where a quick search finds a win from the state before the fatal press: every
// trap it reports so is real, by a plain search over whole states.
TEST(SoftLocks, aSearchCutShortBeforeAWinProvesTheStateBeforeATrapAliveByAQuickSearch)
{
    std::mt19937 rng(2026);
    int proven = 0;
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        const DenseRoom room(denseRoom(rng));
        SoftLockLimits limits;
        limits.maxStates = 40; // a few places: in most rooms not as far as a win
        const SoftLockReport report = findSoftLocks(room.loaded->game.map(), room.start, limits);
        ASSERT_FALSE(report.complete);
        for (const SoftLock& lock : report.locks) {
            room.expectReal(lock);
            ++proven;
        }
    }
    EXPECT_GE(proven, 2);
}

// Two light walls across the way to the exit, too far apart for one blast, and two bombs: a
// bomb set anywhere else loses the level, whatever the second one does after it. Counting
// the bombs proves that at once, so the places after a wasted bomb are not looked into and
// the search ends within a bound that a look at them all would overrun.
TEST(SoftLocks, aBombTooFewIsProvenByCountingWithoutALookBeyond)
{
    const std::string bytes = asciiLevel(5, 0, R"(
####################
#S.oo..............#
#.L.L.L.L.L.L.L.L..#
#..................#
#.L.L.L.L.L.L.L.L..#
#..................#
#################.##
#################L##
#################.##
#################.##
#################.##
#################L##
#################.##
#################E##
####################)");
    // About 190 places with the count, nearly a thousand without.
    const SoftLockReport report = softLocksOf(bytes, {400});
    ASSERT_TRUE(report.complete);
    ASSERT_EQ(report.locks.size(), 1u);
    EXPECT_EQ(report.locks[0].kind, SoftLockKind::Bomb);
    EXPECT_EQ(report.locks[0].text, "B auf (4, 2) an der falschen leichten Wand: die einzige Bombe ist verloren");
    EXPECT_EQ(report.locks[0].way.size(), 3u); // two steps right onto the first bomb, and B
}

// A room full of bombs and light walls, where the places multiply with every press, and a
// winding corridor of thousands of steps to the exit: breadth first, the search would need
// far longer than its bound to go as deep as any win, and before a win it proves nothing.
// It stops as soon as its pace shows that, and says so.
TEST(SoftLocks, stopsEarlyWhenAtItsPaceNoWinComesWithinItsBound)
{
    std::vector<std::string> rows(99, std::string(99, '#'));
    for (int y = 1; y < 12; ++y)
        for (int x = 1; x < 20; ++x)
            rows[std::size_t(y)][std::size_t(x)] = x % 3 == 0 && y % 2 == 0    ? 'L'
                                                   : (x * 7 + y * 3) % 11 == 0 ? 'o'
                                                                               : '.';
    rows[1][1] = 'S';
    rows[12][1] = '.';
    for (int y = 13; y < 98; y += 2) {
        for (int x = 1; x < 98; ++x)
            rows[std::size_t(y)][std::size_t(x)] = '.';
        if (y + 1 < 97)
            rows[std::size_t(y + 1)][(y / 2) % 2 ? 97u : 1u] = '.';
    }
    rows[97][97] = 'E';
    std::string picture;
    for (const std::string& row : rows)
        picture += "\n" + row;
    SoftLockLimits limits;
    limits.maxSeconds = 0.25;
    const SoftLockReport report = softLocksOf(asciiLevel(9, 0, picture), limits);
    EXPECT_FALSE(report.complete);
    EXPECT_TRUE(report.locks.empty());
    EXPECT_EQ(report.stoppedBy, ReasonKind::TimeBudget);
    EXPECT_GT(report.earlySeconds, 0.0);
    EXPECT_LT(report.earlySeconds, limits.maxSeconds);
    Fairness fairness;
    fairness.softLocks = report;
    EXPECT_NE(
        fairnessJson(fairness).find(",\"soft_locks_stopped_by\":\"seconds\",\"soft_locks_stopped_early_seconds\":"),
        std::string::npos);
    EXPECT_NE(
        fairnessText(fairness, 3600, false).find("s, with no win found: at its pace it would not have reached one"),
        std::string::npos);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Soft-locks on small levels: the first press into each trap, what it is told as, and
// whether a sign on the way warns of it.

#include "SoftLocks.h"
#include "AsciiLevel.h"
#include "HeadlessGame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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
    const std::string bytes = asciiLevel(1, 0, R"(
####################
#.<.S.............E#
####################)");
    const SoftLockReport full = softLocksOf(bytes);
    ASSERT_TRUE(full.complete);
    ASSERT_EQ(full.locks.size(), 1u);

    for (std::size_t bound : {2u, 6u, 12u}) {
        SCOPED_TRACE(bound);
        const SoftLockReport cut = softLocksOf(bytes, {bound});
        EXPECT_FALSE(cut.complete);
        EXPECT_LE(cut.states, bound);
        for (const SoftLock& lock : cut.locks)
            EXPECT_EQ(lock.text, full.locks[0].text);
    }
    // The editor's Cancel stops it the same way.
    const std::atomic<bool> cancelled{true};
    SoftLockLimits limits;
    limits.cancel = &cancelled;
    const SoftLockReport stopped = softLocksOf(bytes, limits);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.locks.empty());
}

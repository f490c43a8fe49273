// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

namespace {
// The message expected whenever a one-way tile refuses a move.
const std::string OneWay = "Einbahnstra\xC3\x9F"
                           "e!";
}

// In these pictures the first character of a line is x = 1, and the line after the opening newline
// is row 1. So S sits at (2, 2), and two steps right give (4, 2). ViewLeft is then 4 - 6 = -2,
// because the figure is kept 6 cells from the view's left edge.
TEST(Moves, arrowsMoveTheFigureOverOpenGroundAndRedrawAroundIt)
{
    Play p;
    p.load(asciiLevel(5, 0, R"(
#####
#S..#
#####)"));
    p.keys("RR");
    EXPECT_EQ(p.at(), std::make_pair(4, 2));
    EXPECT_TRUE(p.t.game.map().Revealed.get(2, 2)); // the start cell, seen from its neighbour
    EXPECT_EQ(p.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
    EXPECT_EQ(p.t.host.view[FigureCell + 1], CellPicture::tile(Tile::Wall));
    EXPECT_EQ(p.t.game.state().ViewLeft, 4 - 6);
    EXPECT_TRUE(p.t.host.messages.empty());
}

TEST(Moves, wallsLightWallsAndLasersRefuseSilently)
{
    // Each of these picture characters blocks the step right. The figure stays at (1, 1) and no
    // message is shown.
    for (char c : std::string("#L|-!=")) {
        Play p;
        p.load(asciiLevel(5, 0, std::string("\nS") + c));
        p.keys("R");
        EXPECT_EQ(p.at(), std::make_pair(1, 1)) << c;
        EXPECT_TRUE(p.t.host.messages.empty()) << c;
    }
}

// The cases show which way each tile refuses. "^" refuses a step down onto it, "d" a step up, ">"
// a step left and "<" a step right. A one-way tile entered across its direction, such as "^" from
// the side, lets the figure in.
TEST(Moves, oneWayTilesRefuseOnlyTheirForbiddenDirection)
{
    struct Case {
        const char* picture;
        const char* keys;
        bool refused;
    } cases[] = {
        {"\nS\n^", "D", true}, {"\n^\nS", "U", false}, {"\nS\nd", "D", false}, {"\nd\nS", "U", true},
        {"\nS>", "R", false},  {"\n>S", "L", true},    {"\nS<", "R", true},    {"\n<S", "L", false},
        {"\nS^", "R", false},  {"\n^S", "L", false},   {"\nSd", "R", false},   {"\nS\n>", "D", false},
    };
    for (const auto& c : cases) {
        Play p;
        p.load(asciiLevel(5, 0, c.picture, {}, 5, 5));
        const auto before = p.at();
        p.keys(c.keys);
        EXPECT_EQ(p.at() == before, c.refused) << c.picture << " " << c.keys;
        EXPECT_EQ(p.t.host.messages, c.refused ? std::vector<std::string>{OneWay} : std::vector<std::string>{})
            << c.picture;
    }
}

TEST(Moves, doorsNeedTheirKeyAndStayOpenForGood)
{
    struct Case {
        char key, door;
        const char *needed, *found;
        // A pointer to member, so one loop can check whichever key flag the case's key sets.
        bool GameState::*held;
    } cases[] = {
        {'g', 'G', "Gr\xC3\xBCner Schl\xC3\xBCssel ben\xC3\xB6tigt!", "Gr\xC3\xBCner Schl\xC3\xBCssel gefunden!",
         &GameState::HasGreenKey},
        {'r', 'R', "Roter Schl\xC3\xBCssel ben\xC3\xB6tigt!", "Roter Schl\xC3\xBCssel gefunden!",
         &GameState::HasRedKey},
        {'v', 'V', "Violetter Schl\xC3\xBCssel ben\xC3\xB6tigt!", "Violetter Schl\xC3\xBCssel gefunden!",
         &GameState::HasVioletKey},
    };
    for (const auto& c : cases) {
        Play p;
        p.load(asciiLevel(5, 0, std::string("\n") + c.key + "S" + c.door + "."));
        // Without the key the door refuses, the message is shown, and the only calls are the
        // status and "arm". The figure stays at (2, 1).
        p.keys("R");
        EXPECT_EQ(p.at(), std::make_pair(2, 1));
        EXPECT_EQ(p.t.host.messages, std::vector<std::string>{c.needed});
        EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"status:" + std::string(c.needed), "arm"}));

        p.t.host.calls.clear();
        p.keys("L");
        EXPECT_TRUE(p.state().*c.held);
        EXPECT_EQ(p.tile(1, 1), Tile::Floor);
        // Key slots run green, red, violet, and "-" marks a missing key.
        const std::string slots = std::string("keys:") + (c.key == 'g' ? "G--" : c.key == 'r' ? "-R-" : "--V");
        EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"status:" + std::string(c.found), slots, "arm"}));

        // With the key, the figure passes the door both ways. The door tile stays in the map, so
        // passing depends on the held key, not on removing the door.
        p.keys("RRR");
        EXPECT_EQ(p.at(), std::make_pair(4, 1));
        const TileCode door = c.door == 'G' ? Tile::GreenDoor : c.door == 'R' ? Tile::RedDoor : Tile::VioletDoor;
        EXPECT_EQ(p.tile(3, 1), door); // the door stays in the map
        p.keys("LL");
        EXPECT_EQ(p.at(), std::make_pair(2, 1));
    }
}

// Each bomb adds one, reports the new count as "bombs:Nx" with no status message, and leaves floor
// behind.
TEST(Moves, bombsArePickedUpWithoutAMessage)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nSoo"));
    p.keys("RR");
    EXPECT_EQ(p.state().Bombs, 2);
    EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"bombs:1x", "bombs:2x"}));
    EXPECT_EQ(p.tile(2, 1), Tile::Floor);
}

// The red switch "x" clears red lasers anywhere in the map, including records far off at (99, 99)
// and (50, 99). The figure does not move onto the switch, and sight stays as loaded. The tile at
// (100, 100) is still a red laser after switching.
TEST(Moves, switchesTurnTheirLasersOffForGoodWithoutMovingTheFigure)
{
    Play p;
    p.load(asciiLevel(5, 0, R"(
Sx|-!=
X|-!=.)",
                      {record(99, 99, "L2"), record(99, 50, "L4"), record(50, 99, "L1")}));
    // The grids take (row, col). Both are 100 here, so this is the cell x 100, y 100.
    p.t.game.map().Tiles.set(100, 100, Tile::RedLaserVertical); // beyond the switch's reach
    p.keys("R");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.t.host.messages, std::vector<std::string>{"Rote Laser deaktiviert!"});
    for (auto [x, y] : {std::pair{3, 1}, {4, 1}, {2, 2}, {3, 2}, {99, 99}, {50, 99}})
        EXPECT_EQ(p.tile(x, y), Tile::Floor) << x << "," << y;
    EXPECT_EQ(p.tile(5, 1), Tile::BlueLaserVertical);
    EXPECT_EQ(p.tile(100, 100), Tile::RedLaserVertical);
    EXPECT_FALSE(p.t.game.map().Transparent.get(1, 5)); // sight stays as loaded
    // A switch stays a switch after use, so stepping on it again only repeats the message.
    p.keys("R");
    EXPECT_EQ(p.t.host.messages.size(), 2u); // using it again only repeats the message

    // The blue switch "X" lies below the figure. It clears the blue lasers the same way and ends,
    // like any move, with "arm".
    p.keys("D");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.t.host.messages.back(), "Blaue Laser deaktiviert!");
    EXPECT_EQ(p.tile(5, 1), Tile::Floor);
    EXPECT_EQ(p.tile(4, 2), Tile::Floor);
    EXPECT_EQ(p.tile(99, 50), Tile::Floor);
    EXPECT_EQ(p.t.host.calls.back(), "arm");
}

// The exit stops the clock, reports the time and the victory, and locks input. Later keys move
// nothing and count no second victory.
TEST(Moves, theExitEndsTheLevelWithoutMovingTheFigure)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nSE"));
    p.keys("R");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.t.host.calls, (std::vector<std::string>{"clock:off", "time:0:00", "events", "victory", "time:0:00"}));
    EXPECT_TRUE(p.state().InputLocked);
    EXPECT_FALSE(p.t.game.levelInPlay());
    p.keys("LB ");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.t.host.victories, 1);
    EXPECT_TRUE(p.t.host.messages.empty());
}

// R moves onto the transporter at (6, 1), which sends the figure to (8, 1). That cell is itself a
// transporter, but the figure stays there. U cannot move above row 1, so the rules run on the
// figure's own cell instead, and that transporter sends it to (20, 20).
TEST(Moves, anArrowAtTheMapLimitRunsTheRulesOnTheFiguresOwnCell)
{
    // Row 1 is the top limit: "up" does not move, and the figure's own cell, a transporter
    // it was sent onto, sends it on.
    Play p;
    p.load(asciiLevel(5, 0, "", {record(5, 1, "S"), record(6, 1, "WA.08.01"), record(8, 1, "WA.20.20")}));
    p.keys("R");
    EXPECT_EQ(p.at(), std::make_pair(8, 1)); // a transporter's destination that is a transporter keeps the figure
    p.keys("U");
    EXPECT_EQ(p.at(), std::make_pair(20, 20));
}

TEST(Moves, aTransporterPlaysItsFramesInOrderAndCarriesTheFigure)
{
    Play p;
    p.load(asciiLevel(5, 0, "", {record(5, 5, "S"), record(5, 6, "WA.30.40")}));
    const double before = p.t.host.now;
    p.keys("D");
    EXPECT_EQ(p.at(), std::make_pair(30, 40));
    // The view is 15 wide, so FigureCell + 15 is the cell one row below the figure.
    const int k = FigureCell + 15; // the transporter lies below the figure
    std::vector<std::string> frames;
    for (const auto& call : p.t.host.calls)
        if (call.rfind("frame:", 0) == 0 || call.rfind("repaint:", 0) == 0)
            frames.push_back(call);
    std::vector<std::string> expected;
    // The departure frames play at the transporter's cell in the order 0, 1, 3, 2, 4. The arrival
    // frames 5 to 9 play at cell 66, the figure's cell. Ten frames of 0.2 s put the host clock
    // between 2.0 and 2.1 seconds later.
    for (int f : {0, 1, 3, 2, 4})
        expected.insert(expected.end(),
                        {"frame:" + std::to_string(k) + ":" + std::to_string(f), "repaint:" + std::to_string(k)});
    for (int f : {5, 6, 7, 8, 9})
        expected.insert(expected.end(), {"frame:66:" + std::to_string(f), "repaint:66"});
    EXPECT_EQ(frames, expected);
    EXPECT_GE(p.t.host.now - before, 2.0); // ten frames of 0.2 s
    EXPECT_LT(p.t.host.now - before, 2.1);
    EXPECT_EQ(p.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
    // The grids take (row, col), so this is the cell one down and one right of the destination
    // (30, 40).
    EXPECT_TRUE(p.t.game.map().Revealed.get(41, 31));
}

TEST(Moves, aTransporterLeadingOutOfTheMapGivesNoTrip)
{
    Play p;
    // The destination lies outside the map. The figure steps onto the transporter and stays there,
    // and no arrival frame reaches cell 66.
    p.load(asciiLevel(5, 0, "", {record(5, 5, "S"), record(6, 5, "WA.-5.10")}));
    p.keys("R");
    EXPECT_EQ(p.at(), std::make_pair(6, 5));
    EXPECT_EQ(p.t.host.count("repaint:67"), 0);
}

TEST(Moves, aSignIsReadOnceAlsoRightAfterATransporterTrip)
{
    Play p;
    p.load(asciiLevel(5, 0, "",
                      {record(5, 5, "S"), record(6, 5, "WA.20.20"), record(20, 20, "SI.Hier ist der Exit..."),
                       record(4, 5, "SI.Stop!!!")}));
    // A sign shows its text once and then becomes floor. Stepping off and back on shows no second
    // box.
    p.keys("L");
    EXPECT_EQ(p.t.host.boxes, std::vector<std::string>{"Hinweis|Stop!!!"});
    EXPECT_EQ(p.tile(4, 5), Tile::Floor);
    p.keys("RL");
    EXPECT_EQ(p.t.host.boxes.size(), 1u);

    p.t.host.calls.clear();
    // A sign at a transporter's destination is read after the arrival animation: its box comes
    // after the last frame, 9.
    p.keys("RR");
    EXPECT_EQ(p.at(), std::make_pair(20, 20));
    EXPECT_EQ(p.t.host.boxes.back(), "Hinweis|Hier ist der Exit...");
    const auto box = std::find(p.t.host.calls.begin(), p.t.host.calls.end(), "box:Hinweis");
    const auto lastFrame = std::find(p.t.host.calls.begin(), p.t.host.calls.end(), "frame:66:9");
    EXPECT_TRUE(lastFrame < box); // after the arrival animation
    EXPECT_EQ(p.tile(20, 20), Tile::Floor);
}

TEST(Moves, theStartCellBlocksSightOnceTheFigureHasLeftIt)
{
    Play p;
    p.load(asciiLevel(5, 0, "", {record(10, 10, "S")}));
    p.keys("R");
    // Clearing Revealed leaves only the sight worked out after the space key. Among the cells
    // checked, the figure is at x 11, the start at x 10, and the cell at x 9 lies behind the
    // start.
    for (int row = 0; row <= MapLast; ++row) // forget what was seen from the start
        for (int col = 0; col <= MapLast; ++col)
            p.t.game.map().Revealed.set(row, col, false);
    p.keys(" ");
    EXPECT_TRUE(p.t.game.map().Revealed.get(10, 10));
    EXPECT_FALSE(p.t.game.map().Revealed.get(10, 9)); // behind the start cell
    EXPECT_TRUE(p.t.game.map().Revealed.get(10, 13)); // behind open background
}

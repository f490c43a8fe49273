// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// Every kind of object on one short way: keys and doors, both switches and their lasers,
// a bomb for the light wall, a one-way tile, a transporter into a closed room with a sign
// and the exit.
const char* kEverything = R"(
###############
########xX#####
#SgrvoGRV|=L>.#
###############




                  #####
                  #..E#
                  #####)";

} // namespace

TEST(Playthrough, aLevelWithEveryObjectIsWonByKeysAlone)
{
    Play p;
    p.load(asciiLevel(1, 0, kEverything, {record(14, 3, "WA.20.10"), record(21, 10, "SI.Jetzt schnell zum Ausgang!")}));
    p.keys("RRRRRRRU"); // keys, a bomb, through the three doors, then the red switch
    EXPECT_EQ(p.at(), std::make_pair(9, 3));
    p.keys("RUR"); // the blue switch
    EXPECT_EQ(p.at(), std::make_pair(11, 3));
    p.keys("R"); // the light wall holds ...
    EXPECT_EQ(p.at(), std::make_pair(11, 3));
    p.keys("B");
    p.t.run(2.2);  // ... until the bomb has gone off
    p.keys("RRR"); // the one-way tile, then the transporter
    EXPECT_EQ(p.at(), std::make_pair(20, 10));
    p.keys("R"); // the sign
    p.keys("R"); // the exit
    EXPECT_EQ(p.at(), std::make_pair(21, 10));
    EXPECT_EQ(p.t.host.victories, 1);
    EXPECT_FALSE(p.t.game.levelInPlay());

    const std::vector<std::string> expectedMessages = {
        "Gr\xC3\xBCner Schl\xC3\xBCssel gefunden!",
        "Roter Schl\xC3\xBCssel gefunden!",
        "Violetter Schl\xC3\xBCssel gefunden!",
        "Rote Laser deaktiviert!",
        "Blaue Laser deaktiviert!",
        "Bombe gelegt...",
    };
    EXPECT_EQ(p.t.host.messages, expectedMessages);
    EXPECT_EQ(p.t.host.boxes, std::vector<std::string>{"Hinweis|Jetzt schnell zum Ausgang!"});
    EXPECT_EQ(p.t.host.keySlots, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(p.t.host.bombCount, "0x");
    EXPECT_EQ(p.t.host.timeLabel, "0:00");
}

TEST(Playthrough, theClockRunningOutWhileASignIsOpenEndsTheLevel)
{
    Play p;
    p.load(asciiLevel(0, 3, "\nS..E", {record(2, 1, "SI.Lies mich langsam")}));
    p.t.host.onMessageBox = [&](const std::string&, const std::string& title) {
        if (title == "Hinweis")
            p.t.host.serveEvents(10.0); // the player reads for ten seconds
        return MessageResult::Ok;
    };
    p.keys("R");
    EXPECT_FALSE(p.t.game.levelInPlay());
    EXPECT_EQ(p.t.host.gameOverRectanglesShown, 7);
    EXPECT_EQ(p.tile(2, 1), Tile::Floor); // the sign was read all the same
    p.keys("RR");
    EXPECT_EQ(p.at(), std::make_pair(2, 1));
    EXPECT_EQ(p.t.host.victories, 0);
}

TEST(Playthrough, aLevelLoadedWhileASignIsOpenIsExactlyItsFile)
{
    Play p;
    p.load(asciiLevel(5, 0, "\nS..E", {record(2, 1, "SI.Noch ein Level?")}));
    const std::string next = p.dir.file("next.lev", asciiLevel(3, 0, "\nS", {record(2, 1, "SI.Neu")}));
    p.t.host.onMessageBox = [&](const std::string& text, const std::string&) {
        if (text == "Noch ein Level?")
            p.t.game.NewGame(next);
        return MessageResult::Ok;
    };
    p.keys("R");
    EXPECT_EQ(p.tile(2, 1), Tile::Sign); // the new level's own sign, unread
    EXPECT_EQ(p.t.game.map().SignTexts.get(1, 2), "Neu");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.state().Minutes, 3);
    EXPECT_TRUE(p.t.game.levelInPlay());
    EXPECT_EQ(p.t.host.view[FigureCell], CellPicture::tile(Tile::Figure));
}

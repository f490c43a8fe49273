// SPDX-License-Identifier: GPL-3.0-or-later
// Events that arrive while the rules wait inside another event: a new level started from
// inside an explosion, a sign, the game over or the victory, and the clock running out in
// the middle of an explosion or a sign. Afterwards the game must be in a state the rules
// can reach, and a level loaded on the way must be exactly its file.

#include "LevelChecks.h"
#include "LevelFixture.h"
#include "RecordingHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace virelda;
using namespace virelda::test;

namespace {

// A recording host on which the player can click New game while game over or victory
// serve pending events.
class ClickingHost : public RecordingHost {
public:
    std::function<void()> duringEvents;
    void processEvents() override
    {
        if (duringEvents)
            std::exchange(duringEvents, nullptr)();
        RecordingHost::processEvents();
    }
};

// The level being left: the figure at (2, 2), a bomb to its right, a sign below, the exit
// to its left and a light wall that the bomb can reach.
std::vector<std::string> levelA(const std::string& seconds, const std::string& minutes)
{
    return {seconds, minutes, "02.02.S", "03.02.BO", "04.03.B2", "02.03.SI.Lies mich", "01.02.EX", "02.01.B"};
}

// The level started on the way.
const std::string kLevelB = "SEC20\r\nMIN1\r\n07.07.S\r\n08.07.B\r\n03.00.G\r\n03.01.B2\r\n";

struct Nest {
    TempDir dir;
    HeadlessGame<ClickingHost> g;
    std::string next = dir.file("next.lev", kLevelB);
    bool loaded = false;
    std::string faultInside;
    GameState before;
    std::size_t boxesAtLoad = 0;
    int victoriesAtLoad = 0;

    void start(const std::vector<std::string>& records)
    {
        std::string bytes;
        for (const auto& r : records)
            bytes += r + "\r\n";
        g.game.LoadLevel(dir.file("a.lev", bytes));
    }

    // The player clicks New game and picks the next level.
    void loadNext()
    {
        before = g.game.state();
        g.game.NewGame(next);
        loaded = true;
        faultInside = checks::freshLevel(g.game, g.host, checks::ExpectedLevel(kLevelB), before);
        boxesAtLoad = g.host.boxes.size();
        victoriesAtLoad = g.host.victories;
    }

    // Lets time pass in small steps until the new level has been loaded.
    void runUntilLoaded(double atMost)
    {
        for (double t = 0; !loaded && t < atMost; t += 0.25)
            g.run(0.25);
    }
};

} // namespace

TEST(NestedEvents, aLevelStartedFromInsideAnotherEventIsExactlyItsFileAndPlays)
{
    struct Case {
        std::string name;
        std::vector<std::string> level;
        std::function<void(Nest&)> arm; // where the click on New game comes
        std::function<void(Nest&)> play;
    };
    std::vector<Case> cases;
    for (int round = 1; round <= 4; ++round)
        cases.push_back({"in wait " + std::to_string(round) + " of an explosion", levelA("SEC0", "MIN5"),
                         [round](Nest& n) {
                             n.g.host.onWait = [&n, round, waits = 0](double) mutable {
                                 if (++waits == round)
                                     n.loadNext();
                             };
                         },
                         [](Nest& n) {
                             n.g.press(Key::Right);
                             n.g.press(Key::B);
                             n.runUntilLoaded(3.0);
                         }});
    cases.push_back({"while a sign is open", levelA("SEC0", "MIN5"),
                     [](Nest& n) {
                         n.g.host.onMessageBox = [&n](const std::string&, const std::string& title) {
                             if (title == Text::SignTitle)
                                 n.loadNext();
                             return MessageResult::Ok;
                         };
                     },
                     [](Nest& n) { n.g.press(Key::Down); }});
    cases.push_back({"while the game over box is open", levelA("SEC1", "MIN0"),
                     [](Nest& n) {
                         n.g.host.onMessageBox = [&n](const std::string&, const std::string& title) {
                             if (title == Text::GameOverTitle)
                                 n.loadNext();
                             return MessageResult::Ok;
                         };
                     },
                     [](Nest& n) { n.runUntilLoaded(10.0); }});
    cases.push_back({"while game over serves events", levelA("SEC1", "MIN0"),
                     [](Nest& n) { n.g.host.duringEvents = [&n] { n.loadNext(); }; },
                     [](Nest& n) { n.runUntilLoaded(10.0); }});
    cases.push_back({"while the victory serves events", levelA("SEC0", "MIN5"),
                     [](Nest& n) { n.g.host.duringEvents = [&n] { n.loadNext(); }; },
                     [](Nest& n) { n.g.press(Key::Left); }});
    // The bomb is still armed when the time runs out; it goes off in the events that game
    // over serves, and the click comes while it explodes there.
    cases.push_back({"in an explosion inside game over", levelA("SEC1", "MIN0"),
                     [](Nest& n) {
                         n.g.host.onWait = [&n, done = false](double) mutable {
                             if (!std::exchange(done, true))
                                 n.loadNext();
                         };
                     },
                     [](Nest& n) {
                         n.g.press(Key::Right);
                         n.g.run(1.8);
                         n.g.press(Key::B);
                         n.runUntilLoaded(10.0);
                     }});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nest n;
        n.start(c.level);
        c.arm(n);
        c.play(n);

        ASSERT_TRUE(n.loaded);
        EXPECT_EQ(n.faultInside, "");
        // Whatever was interrupted has unwound without touching the new level.
        EXPECT_EQ(checks::freshLevel(n.g.game, n.g.host, checks::ExpectedLevel(kLevelB), n.before), "");
        EXPECT_EQ(checks::settled(n.g.game, n.g.host, true), "");
        EXPECT_EQ(n.g.host.boxes.size(), n.boxesAtLoad); // no box of the old level over the new one
        EXPECT_EQ(n.g.host.victories, n.victoriesAtLoad);
        EXPECT_EQ(n.g.game.map().Tiles.get(0, 3), Tile::GreenDoor);
        n.g.press(Key::Left);
        EXPECT_EQ(n.g.game.state().PlayerX, 6);
        n.g.press(Key::Right);
        n.g.press(Key::Right); // the wall of the new level
        EXPECT_EQ(n.g.game.state().PlayerX, 7);
    }
}

TEST(NestedEvents, theClockRunningOutInTheMiddleOfAnEventEndsTheLevelForGood)
{
    struct Case {
        const char* name;
        std::function<void(Nest&)> play;
        std::function<void(Nest&)> more;
    };
    const Case cases[] = {
        {"during an explosion",
         [](Nest& n) {
             n.g.press(Key::Right);
             n.g.run(1.2);
             n.g.press(Key::B); // goes off at 1.7 s and burns until 3.3 s; the time runs out at 2 s
             n.g.run(6.0);
         },
         [](Nest& n) {
             EXPECT_EQ(n.g.game.map().Tiles.get(3, 4), Tile::Floor); // the explosion went on to its end
             EXPECT_EQ(n.g.host.bombCount, "0x");
         }},
        {"while a sign is open",
         [](Nest& n) {
             n.g.host.onMessageBox = [&n](const std::string&, const std::string& title) {
                 if (title == Text::SignTitle)
                     n.g.host.serveEvents(8.0); // the player reads slowly
                 return MessageResult::Ok;
             };
             n.g.press(Key::Down);
             n.g.host.onMessageBox = nullptr;
         },
         [](Nest& n) {
             EXPECT_EQ(n.g.game.map().Tiles.get(3, 2), Tile::Floor); // the sign was read
             EXPECT_EQ(n.g.game.state().PlayerY, 3);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nest n;
        n.start(levelA("SEC1", "MIN0"));
        c.play(n);

        EXPECT_FALSE(n.g.game.levelInPlay());
        EXPECT_TRUE(n.g.game.state().InputLocked);
        EXPECT_EQ(n.g.host.gameOverRectanglesShown, 7);
        EXPECT_EQ(n.g.host.timeLabel, "0:00");
        EXPECT_EQ(checks::settled(n.g.game, n.g.host, true), "");
        c.more(n);
        const checks::Snapshot ended(n.g.game, n.g.host);
        for (int key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::B, Key::Space})
            n.g.game.KeyDown(key);
        EXPECT_TRUE(ended == checks::Snapshot(n.g.game, n.g.host));

        n.loadNext();
        EXPECT_EQ(n.faultInside, "");
        n.g.press(Key::Left);
        EXPECT_EQ(n.g.game.state().PlayerX, 6);
    }
}

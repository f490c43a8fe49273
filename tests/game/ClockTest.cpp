// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayFixture.h"

#include "TimeText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace virelda;
using namespace virelda::test;

// Seconds are always padded to two digits and minutes never are, so 12:00 and 6:00 come out alike.
TEST(TimeText, minutesColonAndTwoDigitSeconds)
{
    EXPECT_EQ(timeText(1, 45), "1:45");
    EXPECT_EQ(timeText(0, 5), "0:05");
    EXPECT_EQ(timeText(12, 0), "12:00");
    EXPECT_EQ(timeText(6, 0), "6:00");
}

// From 2:30, elapsed times of 1.5, 2.0 and 2.5 all take two seconds, while 3.5 takes four, since
// halves round to even. A tick arriving after 6.0 s takes all six, giving 2:24.
TEST(Clock, eachTickTakesTheRealElapsedTimeRoundedHalvesToEven)
{
    struct Case {
        int seconds;
        double elapsed;
        const char* label;
    } cases[] = {
        {30, 2.0, "2:28"}, {30, 2.5, "2:28"}, {30, 1.5, "2:28"}, {30, 3.5, "2:26"},
        {30, 2.4, "2:28"}, {30, 2.6, "2:27"}, {30, 6.0, "2:24"}, // a late tick loses no time
    };
    for (const auto& c : cases) {
        Play p;
        p.load(asciiLevel(2, c.seconds, "\nS"));
        // Setting the last tick to the host's current time makes the advance below the whole
        // elapsed time the tick sees.
        p.state().LastTick = p.t.host.now;
        p.t.host.advance(c.elapsed);
        p.t.game.ClockTick();
        EXPECT_EQ(p.t.host.timeLabel, c.label) << c.elapsed;
    }
}

// Crossing zero resets the seconds to 59 and takes one minute off, however far below zero they
// fell: 3:01 minus 30 s gives 2:59, not 2:31.
TEST(Clock, wrapsToFiftyNineHoweverFarBelowZeroTheSecondsFell)
{
    struct Case {
        int minutes, seconds;
        double elapsed;
        const char* label;
    } cases[] = {
        {1, 0, 2.0, "0:59"}, // not 0:58
        {1, 1, 2.0, "0:59"},
        {2, 1, 2.0, "1:59"},
        {3, 1, 30.0, "2:59"},
    };
    for (const auto& c : cases) {
        Play p;
        p.load(asciiLevel(c.minutes, c.seconds, "\nS"));
        p.state().LastTick = p.t.host.now;
        p.t.host.advance(c.elapsed);
        p.t.game.ClockTick();
        EXPECT_EQ(p.t.host.timeLabel, c.label) << c.minutes << ":" << c.seconds;
    }
}

TEST(Clock, measuresRightAcrossMidnight)
{
    Play p;
    p.load(asciiLevel(2, 30, "\nS"));
    // The last tick is one second before midnight and now is one second after it, so the elapsed
    // time is 2 s and the label shows 2:28. The tick's time becomes the new last tick.
    p.state().LastTick = 86399.0;
    p.t.host.now = 1.0;
    p.t.game.ClockTick();
    EXPECT_EQ(p.t.host.timeLabel, "2:28");
    EXPECT_DOUBLE_EQ(p.state().LastTick, 1.0);
}

TEST(Clock, warteEndsOnTimeAcrossMidnight)
{
    Play p;
    p.t.host.now = 86399.9;
    // The wait starts 0.1 s before midnight. Measured with the same wrap, it must end just past
    // 0.2 s, neither early nor a day late.
    p.t.game.Warte(0.2);
    const double waited = elapsedSince(86399.9, p.t.host.now);
    EXPECT_GT(waited, 0.2);
    EXPECT_LT(waited, 0.21);
}

TEST(Clock, aLevelWithNoTimeIsLostAtTheFirstTick)
{
    Play p;
    p.load(asciiLevel(0, 0, "\nS."));
    // With no time the level survives 1.9 s and is lost at the tick near 2 s. The minutes then
    // read -1, yet the label shows 0:00.
    p.t.run(1.9);
    EXPECT_TRUE(p.t.game.levelInPlay());
    p.t.run(0.2);
    EXPECT_FALSE(p.t.game.levelInPlay());
    EXPECT_EQ(p.state().Minutes, -1);

    std::vector<std::string> expected;
    for (int i = 0; i < GameOverRectangles; ++i)
        expected.push_back("rect:" + std::to_string(i));
    expected.insert(expected.end(),
                    {"gameover-label", "clock:off", "time:0:00", "events", "box:Game Over", "time:0:00"});
    std::vector<std::string> calls;
    std::vector<double> rectTimes;
    // Each rectangle call carries its time after '@'. The time is split off to check the spacing,
    // and the status line's empty clearing call is dropped from the sequence.
    for (const auto& c : p.t.host.calls) {
        if (c.rfind("rect:", 0) == 0) {
            calls.push_back(c.substr(0, c.find('@')));
            rectTimes.push_back(std::stod(c.substr(c.find('@') + 1)));
        } else if (c != "status:") { // the status line clearing itself
            calls.push_back(c);
        }
    }
    EXPECT_EQ(calls, expected);
    for (std::size_t i = 1; i < rectTimes.size(); ++i) // 0.3 s apart, no events served meanwhile
        EXPECT_NEAR(rectTimes[i] - rectTimes[i - 1], 0.3, 0.01);
    EXPECT_EQ(p.t.host.boxes.back(),
              "Game Over|Die Zeit ist leider abgelaufen, bevor Sie das Level beenden konnten! Klicken Sie auf Neues "
              "Spiel, um eine neue Runde zu beginnen.");
    EXPECT_TRUE(p.t.host.gameOverLabelShown);
    EXPECT_EQ(p.t.host.gameOverRectanglesShown, 7);
}

TEST(Clock, afterGameOverKeysDoNothingUntilTheNextLevel)
{
    Play p;
    p.load(asciiLevel(0, 0, "\nSo.E"));
    p.t.run(2.5);
    // Moves, the bomb key and the space key are all ignored once the level is lost. The figure
    // stays at its start and the level clock stays off.
    p.keys("RRRB ");
    EXPECT_EQ(p.at(), std::make_pair(1, 1));
    EXPECT_EQ(p.t.host.victories, 0);
    EXPECT_FALSE(p.t.host.levelClockRunning);

    // Only a new level takes the overlay down and lets the keys move the figure again.
    p.t.game.NewGame(p.dir.file("next.lev", asciiLevel(5, 0, "\nSo.E")));
    EXPECT_FALSE(p.t.host.gameOverLabelShown);
    p.keys("RR");
    EXPECT_EQ(p.at(), std::make_pair(3, 1));
}

TEST(Clock, theLabelShowsTheLevelsTimeFromTheStartAndCountsDownEveryTwoSecondsFromTheTimer)
{
    Play p;
    p.load(asciiLevel(0, 0, "\nS"));
    p.t.run(2.5); // lost: the label reads 0:00
    ASSERT_EQ(p.t.host.timeLabel, "0:00");

    // A loaded level shows its own full time before any tick, then loses two seconds per
    // two-second run.
    p.load(asciiLevel(3, 30, "\nS"));
    EXPECT_EQ(p.t.host.timeLabel, "3:30");
    p.t.run(2.0);
    EXPECT_EQ(p.t.host.timeLabel, "3:28");
    p.t.run(10.0);
    EXPECT_EQ(p.t.host.timeLabel, "3:18");

    // Below zero the seconds start again at 59, a minute less.
    p.load(asciiLevel(1, 0, "\nS"));
    p.t.run(2.0);
    EXPECT_EQ(p.t.host.timeLabel, "0:59");
}

TEST(Clock, newGameWithAFileThatCannotBeReadLeavesTheLostLevelAndItsOverlay)
{
    Play p;
    p.load(asciiLevel(0, 0, "\nS.E"));
    p.t.run(2.5);
    ASSERT_TRUE(p.t.host.gameOverLabelShown);
    p.t.host.calls.clear();

    // An unreadable file only brings up a box. The lost level, its overlay and its locked keys
    // stay as they were.
    p.t.game.NewGame(p.dir.path() + "/missing.lev");
    EXPECT_EQ(p.t.host.calls, std::vector<std::string>{"box:Osmara Virelda"});
    EXPECT_TRUE(p.t.host.gameOverLabelShown);
    EXPECT_EQ(p.t.host.gameOverRectanglesShown, GameOverRectangles);
    p.keys("R");
    EXPECT_EQ(p.at(), std::make_pair(1, 1)); // the lost level's keys stay locked

    p.t.host.calls.clear();
    p.t.game.NewGame(p.dir.file("next.lev", asciiLevel(5, 0, "\nS.E")));
    const auto& calls = p.t.host.calls;
    const auto hidden = std::find(calls.begin(), calls.end(), "gameover-hide");
    // The overlay is hidden before the new level's time is shown.
    EXPECT_LT(hidden, std::find(calls.begin(), calls.end(), "leveltime:5:00"));
    EXPECT_FALSE(p.t.host.gameOverLabelShown);
    EXPECT_EQ(p.t.host.gameOverRectanglesShown, 0);
}

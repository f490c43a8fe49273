// SPDX-License-Identifier: GPL-3.0-or-later
// The clock behind the rules: a jump of the time of day during play changes nothing.

#include "DayClock.h"
#include "MainWindowFixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace virelda::test {
namespace {

constexpr double TenInTheMorning = 10 * 3600.0;

// Daylight-saving switches both ways, a correction of a minute, and none.
constexpr double kJumps[] = {3600.0, -3600.0, 59.0, 0.0};

TEST(DayClock, followsTheMonotonicClockWhateverTheTimeOfDayDoes)
{
    for (const double jump : kJumps) {
        double timeOfDay = TenInTheMorning;
        double monotonic = 500.0;
        const DayClock clock([&] { return timeOfDay; }, [&] { return monotonic; });
        EXPECT_DOUBLE_EQ(clock.reading(), TenInTheMorning);
        timeOfDay += jump;
        monotonic += 2.0;
        EXPECT_DOUBLE_EQ(clock.reading(), TenInTheMorning + 2.0) << jump;
    }
}

TEST(DayClock, startsAgainAtZeroAtMidnight)
{
    double monotonic = 7.0;
    const DayClock clock([] { return 86399.5; }, [&] { return monotonic; });
    monotonic += 2.0;
    EXPECT_DOUBLE_EQ(clock.reading(), 1.5);
    monotonic += 86400.0;
    EXPECT_DOUBLE_EQ(clock.reading(), 1.5);
}

using ClockInTheWindow = MainWindowFixture;

TEST_F(ClockInTheWindow, aJumpOfTheTimeOfDayTakesNoTimeOffTheLevel)
{
    for (const double jump : kJumps) {
        double timeOfDay = TenInTheMorning;
        double monotonic = 0.0;
        window.setClock(DayClock([&] { return timeOfDay; }, [&] { return monotonic; }));
        load(asciiLevel(2, 30, "S"));
        window.findChild<QTimer*>(QStringLiteral("tmrGameTime"))->stop(); // the test ticks the clock itself

        timeOfDay += jump;
        monotonic += 2.0;
        window.game().ClockTick();
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lblTime"))->text(), QStringLiteral("2:28")) << jump;
    }
}

TEST_F(ClockInTheWindow, aWaitLastsItsTimeWhenTheTimeOfDayJumps)
{
    QElapsedTimer real;
    real.start();
    const auto steady = [&real] { return double(real.nsecsElapsed()) / 1e9; };
    for (const double jump : kJumps) {
        bool read = false;
        // The first reading gives ten in the morning, every later one the time after the jump.
        window.setClock(DayClock(
            [&] {
                const double t = read ? TenInTheMorning + jump : TenInTheMorning;
                read = true;
                return t;
            },
            steady));
        QElapsedTimer waited;
        waited.start();
        window.game().Warte(0.3);
        EXPECT_GE(waited.elapsed(), 300) << jump;
        EXPECT_LT(waited.elapsed(), 1000) << jump;
    }
}

} // namespace
} // namespace virelda::test

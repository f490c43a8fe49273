// SPDX-License-Identifier: GPL-3.0-or-later
// The check controller: a verdict reaches its owner only while it is about the level as it
// is, a cancelled check is followed by the one asked for meanwhile, and a check that throws
// ends with a verdict that says so.
#include "CheckController.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace virelda::editor;

namespace {

// A job that runs until it is told to stop, then reports the headline it was given.
CheckJob waitingJob(std::string headline)
{
    // The job polls run.cancel every 2 ms, so it ends only once the controller sets that flag
    // through cancel() or its destructor. It captures the headline by value, so it outlives the
    // call that built it, and a test can tell whose verdict came through by that headline.
    return [headline](CheckRun& run) {
        while (!run.cancel)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EditorCheck result;
        result.verdict = Verdict::Cancelled;
        result.headline = headline;
        return result;
    };
}

// Ends at once with Fits, so a follower's verdict arrives as soon as it is started.
CheckJob quickJob(std::string headline)
{
    return [headline](CheckRun&) {
        EditorCheck result;
        result.verdict = Verdict::Fits;
        result.headline = headline;
        return result;
    };
}

// The spies are declared after the controller, so they connect to an object that already exists.
struct Watched {
    CheckController controller;
    CheckStamp now;
    QSignalSpy finished{&controller, &CheckController::finished};
    QSignalSpy outdated{&controller, &CheckController::outdated};

    Watched()
    {
        // The controller reads the stamp through this callback, so a test that changes now between
        // start and the job's end makes the level look edited or replaced.
        controller.currentStamp = [this] { return now; };
    }
    bool waitUntilIdle()
    {
        // qWaitFor spins the event loop, so the signals queued from the worker thread are
        // delivered while it waits, for up to 5 s.
        return QTest::qWaitFor([this] { return !controller.isRunning(); }, 5000);
    }
    std::string shownHeadline() const
    {
        // The verdict is the first argument of the last finished signal; "(none)" when no verdict
        // was handed on.
        return finished.isEmpty() ? "(none)" : finished.last().at(0).value<EditorCheck>().headline;
    }
};

} // namespace

TEST(CheckController, handsOnAVerdictOnlyWhileTheLevelIsAsItWasChecked)
{
    struct Case {
        const char* what;
        CheckStamp after; // the stamp once the check has started
        int finished, outdated;
    };
    // With the stamp {1, 5} at the start, a changed second member reads as an edit and gives
    // outdated, and a changed first member reads as another level and gives neither signal.
    const Case cases[] = {
        {"nothing changed", {1, 5}, 1, 0},
        {"the level was edited", {1, 6}, 0, 1},
        {"another level was opened", {2, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        Watched w;
        w.now = {1, 5};
        ASSERT_TRUE(w.controller.start([] { return waitingJob("first"); }));
        w.now = c.after;
        w.controller.cancel();
        ASSERT_TRUE(w.waitUntilIdle()) << c.what;
        EXPECT_EQ(w.finished.size(), c.finished) << c.what;
        EXPECT_EQ(w.outdated.size(), c.outdated) << c.what;
        // last() is set in every case, even when neither signal fired.
        ASSERT_TRUE(w.controller.last()) << c.what << ": the ended check is kept, shown or not";
        EXPECT_EQ(w.controller.last()->headline, "first") << c.what;
    }
}

TEST(CheckController, aCheckAskedForWhileOneIsEndingFollowsItAndOneRunningOnIsNotDisturbed)
{
    Watched w;
    ASSERT_TRUE(w.controller.start([] { return waitingJob("running"); }));
    // A second start is refused while the first check runs and is not cancelling.
    EXPECT_FALSE(w.controller.start([] { return quickJob("ignored"); })) << "a check runs on";
    w.controller.cancel();
    EXPECT_TRUE(w.controller.isCancelling());
    int prepared = 0;
    // Accepted while the first is cancelling, but the factory is held back (prepared stays 0) and
    // runs only once the first check has ended.
    ASSERT_TRUE(w.controller.start([&prepared] {
        ++prepared;
        return quickJob("follower");
    }));
    EXPECT_EQ(prepared, 0) << "the follower takes the level as it is once the first has ended";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.finished.isEmpty(); }, 5000));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(w.finished.size(), 1) << "only the follower's verdict is handed on";
    EXPECT_EQ(w.shownHeadline(), "follower");
}

TEST(CheckController, aCheckThatThrowsEndsWithAVerdictNotWithTheProgram)
{
    Watched w;
    // The exception's message must survive into the CheckFailed headline.
    ASSERT_TRUE(
        w.controller.start([] { return [](CheckRun&) -> EditorCheck { throw std::runtime_error("kein Speicher"); }; }));
    ASSERT_TRUE(w.waitUntilIdle());
    ASSERT_EQ(w.finished.size(), 1);
    EXPECT_EQ(w.finished.last().at(0).value<EditorCheck>().verdict, Verdict::CheckFailed);
    EXPECT_NE(w.shownHeadline().find("kein Speicher"), std::string::npos) << w.shownHeadline();
}

TEST(CheckController, closingWhileACheckRunsStopsItAndWaits)
{
    // Atomic because the job sets it on the worker thread.
    std::atomic<bool> ended{false};
    {
        CheckController controller;
        // The controller is destroyed at the end of this block while the job still loops. Its
        // destructor must raise cancel and wait for the job, or ended would still be false.
        controller.start([&ended] {
            return [&ended](CheckRun& run) {
                while (!run.cancel)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ended = true;
                return EditorCheck{};
            };
        });
    }
    EXPECT_TRUE(ended);
}

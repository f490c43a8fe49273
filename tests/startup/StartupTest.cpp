// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"
#include "ColourCheck.h"
#include "PlayArea.h"
#include "ProgressPanel.h"
#include "UiTestSupport.h"
#include "frmHelp.h"
#include "frmIntro.h"
#include "frmMain.h"
#include "frmWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::test;

namespace {

// Adds each top-level widget's isVisible(), so the sum is the number of visible top-level windows
// across the whole application, not just those made by one test.
int visibleTopLevelWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

// Counts the paint events that reach the progress window or its controls.
class ProgressPaints : public QObject {
public:
    // Never reset; a reader that needs the count at one moment copies it, as the startup test does
    // at the "wait" step.
    int count = 0;

protected:
    // Installed on qApp, so it sees every event of every object. A paint counts when the painted
    // widget's top-level window is named "frmWait", which includes the window's child controls.
    // Returning false lets the paint go on to its widget; returning true would stop it from being
    // drawn.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window()->objectName() == QStringLiteral("frmWait"))
                ++count;
        return false;
    }
};

} // namespace

// At 4 and 8 bits the question comes and its No answer makes begin() return false; at 15 bits and
// more nothing is asked and begin() goes on.
TEST(ColourCheck, asksOnlyBelowThousandsOfColoursNamingTheCount)
{
    struct Case {
        int bits;
        bool asked;
        const char* count;
    } cases[] = {{8, true, "256"}, {4, true, "16"}, {15, false, ""}, {16, false, ""}, {24, false, ""}, {32, false, ""}};
    for (const auto& c : cases) {
        int beeps = 0;
        std::vector<QString> questions;
        StartupHooks hooks;
        hooks.displayDepth = [&] { return c.bits; };
        hooks.beep = [&] { ++beeps; };
        // Stands in for the real question box: records "title|text" and always answers No.
        hooks.ask = [&](const QString& text, const QString& title) {
            questions.push_back(title + "|" + text);
            return MessageResult::No;
        };
        Startup startup(hooks);
        const bool goesOn = startup.begin();
        EXPECT_EQ(goesOn, !c.asked) << c.bits;
        // A question comes with exactly two beeps; no question, no beep.
        EXPECT_EQ(beeps, c.asked ? 2 : 0) << c.bits;
        // ASSERT rather than EXPECT, so questions[0] is read only when it exists.
        ASSERT_EQ(questions.size(), c.asked ? 1u : 0u) << c.bits;
        if (c.asked) {
            // The count is set between fixed texts, so at 8 bits the question must contain "256".
            EXPECT_EQ(questions[0], QStringLiteral("ACHTUNG!|Sie haben nur ") + c.count +
                                        QStringLiteral(" Farben installiert, Virelda benötigt jedoch mind. 32000. Das "
                                                       "Spiel wird sehr langsam oder auch überhaupt nicht laufen.\r\r\n"
                                                       "Möchten Sie Osmara Virelda trotzdem ausführen?"));
            EXPECT_EQ(visibleTopLevelWindows(), 0) << "no window before the answer, none after No";
        }
    }
}

// With Yes, begin() returns true and the title window is shown even though the depth is 8 bits.
TEST(ColourCheck, yesOnTooFewColoursShowsTheTitleAllTheSame)
{
    StartupHooks hooks;
    hooks.displayDepth = [] { return 8; };
    hooks.beep = [] {};
    hooks.ask = [](const QString&, const QString&) { return MessageResult::Yes; };
    Startup startup(hooks);
    ASSERT_TRUE(startup.begin());
    EXPECT_TRUE(startup.intro()->isVisible());
}

TEST(Startup, titleThenHelpThenProgressThenTheMainWindowWithoutALevel)
{
    std::vector<std::string> steps;
    std::vector<int> progressAtStep;
    // onStep captures this by reference and runs from inside begin(); it is set right after
    // construction, and the hook reads the progress only when it is not null.
    Startup* current = nullptr;
    ProgressPaints paints;
    // Installed before begin(), so paints from the progress window's first show are counted; it is
    // removed again further down.
    qApp->installEventFilter(&paints);
    bool exposedAtWait = false;
    int paintsAtWait = 0;
    StartupHooks hooks;
    hooks.displayDepth = [] { return 24; };
    hooks.onStep = [&](const QString& step) {
        steps.push_back(step.toStdString());
        progressAtStep.push_back(current && current->wait() ? current->wait()->progressPanel()->percent() : -1);
        // At "wait" the progress window must already be exposed and painted at least once, because
        // no event loop runs during the next step.
        if (step == QStringLiteral("wait")) {
            // The event loop does not run while the main window is built: the progress window
            // must be on the screen and painted already.
            exposedAtWait = current->wait()->windowHandle() && current->wait()->windowHandle()->isExposed();
            paintsAtWait = paints.count;
        }
    };
    Startup startup(hooks);
    current = &startup;

    QElapsedTimer clock;
    clock.start();
    qint64 helpAfter = -1;
    bool introHiddenDuringHelp = false;
    // Called for each modal window. For the help window it takes the time since the clock started,
    // checks that the title is hidden and no main window exists yet, then clicks OK so the startup
    // can go on.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* help = qobject_cast<frmHelp*>(modal)) {
            helpAfter = clock.elapsed();
            introHiddenDuringHelp = !startup.intro()->isVisible();
            EXPECT_EQ(startup.mainWindow(), nullptr); // the help window comes before the main window exists
            help->okButton()->click();
        }
    });
    ASSERT_TRUE(startup.begin());
    EXPECT_EQ(startup.intro()->revisionLabel()->text(), revisionText(VIRELDA_REVISION));
    // Fails the test if "done" has not come within 10000 ms.
    ASSERT_TRUE(waitUntil([&] { return !steps.empty() && steps.back() == "done"; }, 10000));

    EXPECT_EQ(steps, (std::vector<std::string>{"intro", "help", "wait", "main", "done"}));
    // Index 3 is the "main" step in the order checked above.
    EXPECT_EQ(progressAtStep[3], 90); // the main window built, not yet 100
    EXPECT_TRUE(exposedAtWait);
    EXPECT_GT(paintsAtWait, 0);
    qApp->removeEventFilter(&paints);
    EXPECT_GE(helpAfter, 2500); // 2.7 s of title, give or take a coarse timer
    EXPECT_TRUE(introHiddenDuringHelp);
    EXPECT_EQ(answerer.seen, std::vector<std::string>{"virelda::frmHelp"});
    ASSERT_NE(startup.mainWindow(), nullptr);
    EXPECT_TRUE(startup.mainWindow()->isVisible());
    EXPECT_EQ(startup.wait(), nullptr);
    EXPECT_FALSE(startup.mainWindow()->game().levelInPlay());
    // Every cell of the play area is empty: no level is drawn at start.
    for (int k = 0; k < ViewCells; ++k)
        ASSERT_EQ(startup.mainWindow()->playArea()->cell(k), CellPicture::none()) << k;
    EXPECT_EQ(visibleTopLevelWindows(), 1);
    // Hidden so that it does not add to the visible window count of tests that run later in the
    // same application.
    startup.mainWindow()->hide();
}

TEST(TitleWindow, drawsItsDialogBorderSoThatTheMakersNameEndsInsideIt)
{
    frmIntro intro(1);
    // The client area is 6 pixels narrower and lower than the window, which leaves a 3-pixel
    // border on every side.
    EXPECT_EQ(intro.size(), QSize(475, 287));
    ASSERT_NE(intro.findChild<QWidget*>(QStringLiteral("client")), nullptr);
    EXPECT_EQ(intro.findChild<QWidget*>(QStringLiteral("client"))->geometry(), QRect(3, 3, 469, 281));

    // The rightmost pixel of "Osmara Software", light blue on the dark corner of the colour field.
    const QImage picture = intro.grab().toImage();
    // Searches rows 4 to 31 of the right half for light blue pixels (blue above 200, red and green
    // between 90 and 180) and keeps the largest x found.
    int rightmost = -1;
    for (int y = 4; y < 32; ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.blue() > 200 && c.red() > 90 && c.red() < 180 && c.green() > 90 && c.green() < 180)
                rightmost = std::max(rightmost, x);
        }
    ASSERT_GE(rightmost, 0);
    // The difference counts the columns right of that pixel; at least 3 means the name does not
    // reach into the border.
    EXPECT_GE(picture.width() - 1 - rightmost, 3);
    // The border is raised: light at the top left, dark at the bottom right.
    EXPECT_GT(qGray(picture.pixel(0, 0)), qGray(picture.pixel(picture.width() - 1, picture.height() - 1)));
}

TEST(Startup, theRevisionHasABlankWhereItsSignWouldStand)
{
    // Two blanks after the colon, for one digit and for two.
    EXPECT_EQ(revisionText(3), QStringLiteral("Revision:  3"));
    EXPECT_EQ(revisionText(12), QStringLiteral("Revision:  12"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "RouteBar.h"
#include "AsciiLevel.h"
#include "CheckPanel.h"
#include "EditorCheck.h"
#include "EditorWindow.h"
#include "Effects.h"
#include "HeadlessGame.h"
#include "MapView.h"
#include "UiTestSupport.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// The bomb, then the key, the light wall blasted, the green door, the switch below (8, 2)
// that turns off the red laser before the exit.
const std::string BombKeySwitch = asciiLevel(1, 0,
                                             "###########\n"
                                             "#Sog.LG.|E#\n"
                                             "#######x###");

// The game itself, after the first n presses of a way.
struct PlayedUpTo {
    PlayedUpTo(const std::string& bytes, const std::vector<levelcheck::Press>& presses, std::size_t n)
    {
        play.host.onLevelClock = nullptr;
        play.game.LoadLevelData(bytes);
        for (std::size_t i = 0; i < n; ++i) {
            play.press(levelcheck::keyCode(presses[i]));
            if (presses[i] == levelcheck::Press::Bomb)
                play.run(Timing::BombWait);
        }
    }
    HeadlessGame<> play;
};

} // namespace

// At each step the bar shows what the game itself shows after as many presses: the figure,
// its bombs and keys, and every cell the way has changed.
TEST(RouteBar, eachStepIsTheGamesOwnStateAfterAsManyPresses)
{
    const EditorCheck check = checkDesign(levelDesign(parseLevelFile(BombKeySwitch)));
    ASSERT_EQ(check.verdict, Verdict::Fits) << check.headline;
    RouteBar bar;
    bar.setCheck(BombKeySwitch, check);
    ASSERT_GE(bar.wayCount(), 1); // the shortest way first, then any soft-locks
    EXPECT_FALSE(bar.step()) << "nothing is shown before the designer asks";

    bar.setStep(0);
    const RouteTrack& track = *bar.track();
    const std::vector<levelcheck::Press>& presses = check.check.search.solution.presses;
    ASSERT_EQ(track.stepCount(), presses.size() + 1);
    const PlayedUpTo loaded(BombKeySwitch, presses, 0);
    for (std::size_t n = 0; n < track.stepCount(); ++n) {
        SCOPED_TRACE("after " + std::to_string(n) + " presses");
        bar.setStep(n);
        EXPECT_EQ(bar.slider()->value(), int(n));
        const PlayedUpTo game(BombKeySwitch, presses, n);
        const GameState& state = game.play.game.state();
        const RouteStep& step = track.step(n);
        EXPECT_EQ(step.figure, (CellPosition{state.PlayerX, state.PlayerY}));
        EXPECT_EQ(step.bombs, state.Bombs);
        EXPECT_EQ(step.keys, (std::array<bool, 3>{state.HasGreenKey, state.HasRedKey, state.HasVioletKey}));
        // The map as shown: the level as loaded, with the changed cells over it.
        const std::vector<PlayedChange> changed = track.changedBy(n);
        for (int y = 0; y < MapSize; ++y) {
            for (int x = 0; x < MapSize; ++x) {
                TileCode shown = loaded.play.game.map().Tiles.get(y, x);
                for (const PlayedChange& change : changed)
                    if (change.cell == CellPosition{x, y})
                        shown = change.after;
                ASSERT_EQ(shown, game.play.game.map().Tiles.get(y, x)) << "cell " << x << ", " << y;
            }
        }
    }

    // At the end: everything on the way taken, blasted and switched off, the exit reached.
    const std::size_t last = track.stepCount() - 1;
    bar.setStep(last);
    const std::vector<PlayedChange> changed = track.changedBy(last);
    for (const PlayedChange expected :
         {PlayedChange{{3, 2}, Tile::Bomb, Tile::Floor}, PlayedChange{{4, 2}, Tile::GreenKey, Tile::Floor},
          PlayedChange{{6, 2}, Tile::LightWall, Tile::Floor},
          PlayedChange{{9, 2}, Tile::RedLaserVertical, Tile::Floor}})
        EXPECT_NE(std::find(changed.begin(), changed.end(), expected), changed.end())
            << "cell " << expected.cell.x << ", " << expected.cell.y;
    EXPECT_TRUE(track.step(last).levelOver);
    EXPECT_NE(bar.stepLabel()->text().indexOf(QStringLiteral("Ausgang erreicht")), -1)
        << bar.stepLabel()->text().toStdString();
    EXPECT_NE(bar.holdingsLabel()->text().indexOf(QStringLiteral("Laser aus: rot")), -1);
    EXPECT_EQ(track.bombsSet(), check.bombsSet) << "the way sets its bomb where the check says";
}

TEST(RouteBar, stepsPlaysAndStopsAtTheEnd)
{
    const EditorCheck check = checkDesign(levelDesign(parseLevelFile(BombKeySwitch)));
    RouteBar bar;
    std::vector<CellPosition> figures;
    QObject::connect(&bar, &RouteBar::sceneChanged, [&](const RouteScene* scene) {
        if (scene)
            figures.push_back(scene->figure);
    });
    bar.setCheck(BombKeySwitch, check);
    const auto actions = bar.keyActions(); // to the start, back, play, forward, to the end, hide
    actions[3]->trigger();
    actions[3]->trigger();
    EXPECT_EQ(bar.step(), 2u);
    actions[1]->trigger();
    EXPECT_EQ(bar.step(), 1u);
    actions[0]->trigger();
    EXPECT_EQ(bar.step(), 0u);
    EXPECT_FALSE(actions[1]->isEnabled()) << "nothing before the start";

    bar.speedBox()->setCurrentIndex(bar.speedBox()->count() - 1); // the fastest
    actions[2]->trigger();
    EXPECT_TRUE(bar.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return !bar.isPlaying(); }, 5000));
    EXPECT_EQ(bar.step(), bar.track()->stepCount() - 1);
    EXPECT_EQ(figures.back(), check.route.back());
    EXPECT_FALSE(actions[4]->isEnabled());

    const int ways = bar.wayCount();
    actions[5]->trigger();
    EXPECT_FALSE(bar.step());
    EXPECT_EQ(bar.wayCount(), ways) << "hidden, the ways stay to be chosen again";
    EXPECT_EQ(bar.wayBox()->count(), ways);
}

// Down the one-way tile below the start lies a pocket with no way back: the check lists it,
// and Weg zeigen steps the bar through the way into it. Showing a way changes nothing of the
// level; an edit ends it.
TEST(RouteBar, showsTheWayIntoASoftLockAndAnEditEndsIt)
{
    EditorWindow window;
    window.show();
    LevelFolder folder;
    ASSERT_TRUE(window.openFile(
        folder.write("pocket.lev", asciiLevel(1, 0, "#######\n#S...E#\n#.#####\n#.#\n###", {record(2, 3, "P2")}))));
    window.runCheck();
    MapView* view = window.mapView();
    ASSERT_TRUE(waitUntil([&] { return !window.checkRunning() && !view->route().empty(); }, 20000));
    CheckPanel* panel = window.checkPanel();
    ASSERT_GE(panel->softLockList()->count(), 1);
    EXPECT_FALSE(panel->showWayButton()->isEnabled()) << "a soft-lock is chosen first";
    panel->softLockList()->setCurrentRow(0);
    panel->showWayButton()->click();

    RouteBar* bar = window.routeBar();
    EXPECT_NE(bar->wayBox()->currentText().indexOf(QStringLiteral("Sackgasse 1")), -1);
    ASSERT_TRUE(view->routeScene());
    EXPECT_EQ(view->routeScene()->figure, (CellPosition{2, 2})) << "from the start";
    EXPECT_EQ(view->route().front(), (CellPosition{2, 2})) << "the line is the way into the pocket";
    EXPECT_EQ(view->route().back(), (CellPosition{2, 4}));
    // The keys work wherever the keys are, the map included.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(view->routeScene()->figure, (CellPosition{2, 4})) << "in the pocket below the one-way tile";
    EXPECT_NE(bar->stepLabel()->text().indexOf(QStringLiteral("in der Sackgasse")), -1);
    QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(view->routeScene()->figure, (CellPosition{2, 3}));
    EXPECT_EQ(window.document().undoStack()->count(), 0);
    EXPECT_FALSE(window.document().isModified());

    const std::vector<CellPosition> shortest = window.lastCheck()->route;
    bar->keyActions().back()->trigger(); // Weg ausblenden
    EXPECT_FALSE(view->routeScene());
    EXPECT_EQ(view->route(), shortest) << "the check's own line again";
    panel->softLockList()->itemDoubleClicked(panel->softLockList()->item(0));
    EXPECT_EQ(view->route().back(), (CellPosition{2, 4})) << "a double click shows it too";

    window.document().placeStart({3, 2});
    EXPECT_FALSE(view->routeScene()) << "the way belongs to the level that was checked";
    EXPECT_EQ(bar->wayCount(), 0);
    EXPECT_FALSE(bar->slider()->isEnabled());
    EXPECT_EQ(view->route(), shortest);
}

// Playing a way replays it once through the game; a long way on a full map must still be
// at hand at once. A serpent through all 99 rows: about 5000 presses.
TEST(RouteBar, aLongWayOnAFullMapIsReadyAtOnce)
{
    LevelDesign design;
    design.minutes = 59;
    std::vector<levelcheck::Press> presses;
    for (int y = 1; y < MapLast; ++y) {
        for (int x = 1; x < MapLast; ++x)
            if (y % 2 == 0 && x != (y % 4 == 0 ? 1 : MapLast - 1))
                design.setObject(x, y, LevelObject(Tile::Wall));
    }
    design.start = CellPosition{1, 1};
    design.setObject(1, 1, LevelObject(Tile::Floor));
    design.setObject(1, MapLast - 1, LevelObject(Tile::Exit)); // where the last row, walked leftwards, ends
    for (int y = 1; y < MapLast; y += 2) {
        const bool right = y % 4 == 1;
        for (int i = 1; i < MapLast - 1; ++i)
            presses.push_back(right ? levelcheck::Press::Right : levelcheck::Press::Left);
        if (y + 2 < MapLast) {
            presses.push_back(levelcheck::Press::Down);
            presses.push_back(levelcheck::Press::Down);
        }
    }
    QElapsedTimer clock;
    clock.start();
    const RouteTrack track(writeLevel(design), presses);
    const qint64 built = clock.elapsed();
    EXPECT_EQ(track.stepCount(), presses.size() + 1);
    EXPECT_EQ(track.step(track.stepCount() - 1).figure, (CellPosition{2, MapLast - 1})) << "beside the exit";
    clock.restart();
    const RouteScene scene = track.scene(track.stepCount() - 1);
    EXPECT_TRUE(scene.changed.empty()) << "a way through empty corridors changes nothing";
    std::cout << presses.size() << " presses played in " << built << " ms, the last step drawn in " << clock.elapsed()
              << " ms\n";
    EXPECT_LT(built, 3000);
}

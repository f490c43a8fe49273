// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu's layers on small levels: what each marks, chosen as a designer chooses it;
// trying a level from a cell with chosen items, and a whole folder one level after another.
#include "EditorWindow.h"
#include "InventoryDialog.h"
#include "LevelSetPanel.h"
#include "MapOverlays.h"
#include "MapView.h"
#include "UiTestSupport.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace virelda;
using namespace virelda::editor;
using namespace virelda::test;

namespace {

// Sketches start at column 0, row 0 here, so that a sketch's characters sit on their cells.
std::string level(const std::string& picture)
{
    // No records are passed, so only the sketch's characters become objects.
    return asciiLevel(2, 0, picture, {}, 0, 0);
}

// The left room holds the start; a red laser shuts the middle room, where a green key opens
// the door to the exit's room; a light wall lies between the middle room and the exit's.
const std::string Rooms = level(R"(
###########
#S..#..#..#
#...|..L..#
#...#.gG.E#
###########)");

// folder is declared before window, and view and overlays after it. The view and overlays are
// taken from the window, which must already be built.
class OverlaysTest : public ::testing::Test {
protected:
    // The window is shown and activated before opening, since key and mouse events reach the view
    // only then. The activation wait's result is ignored. An ASSERT here returns from open, not
    // from the test.
    void open(const std::string& bytes)
    {
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        // The sketch's bytes are written as level.lev in the temporary folder and opened through
        // the window, as a designer would open them.
        ASSERT_TRUE(window.openFile(folder.write("level.lev", bytes)));
        view->setFocus();
    }
    // Chooses an entry of the cell's menu, as Shift+right click opens it.
    void chooseFromCellMenu(CellPosition cell, const QString& entry)
    {
        // The timer is set before the menu event is sent because opening the menu may run a nested
        // event loop. The timer then fires while the popup is up, finds the entry by its exact
        // text and triggers it.
        QTimer::singleShot(100, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == entry)
                    chosen = action;
            // The popup is closed before the action runs, so an action that opens its own dialog
            // does not open it under the menu.
            menu->close();
            ASSERT_NE(chosen, nullptr) << entry.toStdString();
            chosen->trigger();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, view->cellCentre(cell),
                                view->mapToGlobal(view->cellCentre(cell)), Qt::ShiftModifier);
        QApplication::sendEvent(view, &event);
        // This waits past the 100 ms timer so the chosen action has run before the caller checks.
        QTest::qWait(150);
    }
    // The view is grabbed as rendered, and the pixel at the cell's centre is returned. Tests
    // compare it with a grab from before an overlay or mouse move.
    QColor shown(CellPosition cell) const { return view->grab().toImage().pixelColor(view->cellCentre(cell)); }

    LevelFolder folder;
    EditorWindow window;
    MapView* view = window.mapView();
    MapOverlays& overlays = view->overlays();
};

// Answers the inventory dialog with `held` and every other modal window at once.
std::unique_ptr<ModalAnswerer> answerInventory(Inventory held)
{
    // The answerer lives as long as the returned pointer is held, which is why the tests keep it
    // in a local named answer. Every other modal window gets answerQuickly.
    return std::make_unique<ModalAnswerer>([held](QWidget* modal) {
        auto* dialog = qobject_cast<InventoryDialog*>(modal);
        if (!dialog) {
            answerQuickly(modal);
            return;
        }
        dialog->bombsBox()->setValue(held.bombs);
        for (KeyColour colour : {KeyColour::Green, KeyColour::Red, KeyColour::Violet})
            dialog->keyBox(colour)->setChecked(held.keys[std::size_t(colour)]);
        for (LaserColour colour : {LaserColour::Red, LaserColour::Blue})
            dialog->laserBox(colour)->setChecked(held.lasersOff & laserBit(colour));
        dialog->accept();
    });
}

// Only the green key can be set here; the other keys stay as a default Inventory has them.
Inventory holding(int bombs, bool greenKey, unsigned lasersOff)
{
    Inventory held;
    held.bombs = bombs;
    held.keys[std::size_t(KeyColour::Green)] = greenKey;
    held.lasersOff = lasersOff;
    return held;
}

} // namespace

// In Rooms the start is 1/1, a red laser stands at 4/2, a light wall at 7/2, the green key at 6/3,
// the green door at 7/3 and the exit at 9/3.
TEST_F(OverlaysTest, theReachableAreaFollowsTheRulesFromTheStartOrAChosenCellWithChosenItems)
{
    open(Rooms);
    const unsigned redOff = laserBit(LaserColour::Red);
    struct Case {
        const char* what;
        std::optional<CellPosition> from; // none: the start, nothing held
        Inventory held;
        std::vector<CellPosition> reached, notReached, blastable;
        bool exit;
    };
    const Case cases[] = {
        {"the start, nothing held: the laser shuts the left room",
         std::nullopt,
         {},
         {{1, 1}, {3, 3}},
         {{4, 2}, {5, 2}, {8, 2}},
         {},
         false},
        {"red lasers off: the key in the middle room opens the door",
         CellPosition{1, 1},
         holding(0, false, redOff),
         {{4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 1}},
         {{7, 2}},
         {},
         true},
        {"a bomb held in the left room reaches no light wall",
         CellPosition{1, 1},
         holding(1, false, 0),
         {{1, 1}},
         {{5, 2}},
         {},
         false},
        {"a bomb held in the middle room blasts the light wall",
         CellPosition{5, 1},
         holding(1, false, 0),
         {{5, 1}, {8, 2}},
         {{1, 1}, {4, 2}},
         {{7, 2}},
         true},
        {"a key held opens the door back from the exit's room",
         CellPosition{9, 1},
         holding(0, true, 0),
         {{9, 3}, {7, 3}, {5, 2}},
         {{4, 2}, {1, 1}},
         {},
         true},
    };
    // Each case either picks an origin with chosen items or goes back to the start with nothing
    // held. Either way the reachable area is worked out anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.from)
            overlays.chooseReachFrom(*c.from, c.held);
        else
            overlays.reachFromStart();
        const ReachableArea& area = overlays.reachableArea();
        for (const CellPosition& cell : c.reached)
            EXPECT_TRUE(area.contains(cell)) << cell.x << "," << cell.y;
        for (const CellPosition& cell : c.notReached)
            EXPECT_FALSE(area.contains(cell)) << cell.x << "," << cell.y;
        // blastable is compared as an ordered vector, so order counts as well as content.
        EXPECT_EQ(area.blastable, c.blastable);
        EXPECT_EQ(area.exitReached, c.exit);
    }
    overlays.reachFromStart();
    // From the start, with nothing held, the area is the left room's nine cells, columns 1 to 3 of
    // rows 1 to 3.
    EXPECT_EQ(overlays.reachableArea().count, 9) << "the left room, 3 x 3";

    // An edit is seen at once: a red switch in the left room opens the laser.
    window.document().paint({{3, 3}}, LevelObject(Tile::RedSwitch), QStringLiteral("Zeichnen"));
    // No settle() comes before this check: the area reflects the painted switch as soon as paint
    // returns.
    EXPECT_TRUE(overlays.reachableArea().exitReached);

    // Bombs in hand are set: two light walls in a row take two of them.
    open(level(R"(
#########
#S.LL..E#
#########)"));
    // The corridor has light walls at 3/1 and 4/1. With 0 bombs even 3/1 is out. One bomb clears
    // 3/1 but stops at 4/1. Two bombs reach the exit at 7/1.
    for (const auto& [bombs, exit] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}}) {
        overlays.chooseReachFrom({1, 1}, holding(bombs, false, 0));
        EXPECT_EQ(overlays.reachableArea().exitReached, exit) << bombs << " bomb(s)";
        EXPECT_EQ(overlays.reachableArea().contains({3, 1}), bombs > 0) << bombs << " bomb(s)";
    }
}

TEST_F(OverlaysTest, theCellMenuChoosesWhereTheReachableAreaBeginsAndTheMapDarkensTheRest)
{
    open(Rooms);
    // These colours are read before any overlay. 8/2 lies in the exit's room, and 12/2 lies
    // outside the sketch.
    const QColor reachedBefore = shown({8, 2});
    const QColor outsideBefore = shown({12, 2});
    // The inventory dialog will answer with the green key and the red lasers off.
    const auto answer = answerInventory(holding(0, true, laserBit(LaserColour::Red)));
    chooseFromCellMenu({2, 2}, QStringLiteral("Erreichbaren Bereich von hier zeigen …"));
    ASSERT_TRUE(overlays.reachAction()->isChecked());
    EXPECT_EQ(overlays.reachOrigin(), (CellPosition{2, 2}));
    // The items chosen in the dialog are kept as the area's inventory.
    EXPECT_EQ(overlays.reachInventory(), holding(0, true, laserBit(LaserColour::Red)));
    const QString said = window.statusBar()->currentMessage();
    EXPECT_TRUE(said.contains(QStringLiteral("mit grüner Schlüssel, rote Laser aus")) &&
                said.contains(QStringLiteral("der Ausgang auch")))
        << said.toStdString();
    // A reached cell keeps more than 80% of its former lightness. A cell outside the area must
    // drop below 70%.
    EXPECT_GT(shown({8, 2}).lightness(), reachedBefore.lightness() * 8 / 10) << "reached: only tinted";
    EXPECT_LT(shown({12, 2}).lightness(), outsideBefore.lightness() * 7 / 10) << "not reached: darkened";

    // Going back to the start also drops the chosen items, so the laser shuts the left room again
    // and 8/2 is out of reach.
    chooseFromCellMenu({2, 2}, QStringLiteral("Erreichbaren Bereich vom Start zeigen"));
    EXPECT_EQ(overlays.reachOrigin(), (CellPosition{1, 1}));
    EXPECT_FALSE(overlays.reachableArea().contains({8, 2}));
}

TEST_F(OverlaysTest, theBlastAreaMarksWhatABombClearsWhileOneIsPlacedOrHovered)
{
    // This sketch has light walls at 1/1, 2/1 and 3/2, and a bomb at 3/1.
    open(level(R"(
######
#LLo.#
#.#L.#
######)"));
    // The block is the 3 x 3 around 2/2, columns and rows 1 to 3. Its three light walls are
    // cleared and the other 6 of its 9 cells are kept.
    const MapOverlays::BlastMarks marks = overlays.blastMarks({2, 2});
    EXPECT_EQ(marks.cleared, (std::vector<CellPosition>{{1, 1}, {2, 1}, {3, 2}}));
    EXPECT_EQ(marks.kept.size(), 6u);
    const MapOverlays::BlastMarks corner = overlays.blastMarks({0, 0});
    // Around 0/0 the block is cut to columns and rows 0 to 1, which is 4 cells.
    EXPECT_EQ(corner.cleared.size() + corner.kept.size(), 4u) << "the block ends at the map's edge";

    // Shown only over a bomb, or where the brush would put one.
    overlays.blastAction()->setChecked(true);
    const QColor lightWall = shown({2, 1});
    // This floor cell lies next to 2/1, but the brush is not a bomb, so no blast is drawn.
    QTest::mouseMove(view, view->cellCentre({1, 2}));
    EXPECT_EQ(shown({2, 1}), lightWall) << "over a floor with the wall as brush: nothing";
    // Over the bomb at 3/1 the block spans columns 2 to 4, so the wall at 2/1 changes colour.
    QTest::mouseMove(view, view->cellCentre({3, 1}));
    EXPECT_NE(shown({2, 1}), lightWall) << "over the bomb: its blast";
    // The block around 4/2 spans columns 3 to 5 and leaves out 2/1.
    QTest::mouseMove(view, view->cellCentre({4, 2}));
    EXPECT_EQ(shown({2, 1}), lightWall) << "the light wall is outside this block";
    view->setBrush(Tile::Bomb);
    QTest::mouseMove(view, view->cellCentre({1, 2}));
    EXPECT_NE(shown({2, 1}), lightWall) << "where the brush would set a bomb";
}

TEST_F(OverlaysTest, laserLinksJoinASwitchToTheLasersItTurnsOffAndALaserToItsSwitches)
{
    // A red laser on row 0 lies beyond every switch's reach.
    open(level(R"(
#####|####
#x..|..X.#
#.=......#
##########)"));
    // In this sketch there are a red switch at 1/1, red lasers at 4/1 and 5/0, a blue switch at
    // 7/1 and a blue laser at 2/2.
    struct Case {
        const char* what;
        CellPosition at;
        std::vector<CellPosition> linked, unlinked;
    };
    const Case cases[] = {
        {"a red switch: the red laser it reaches, and the one on row 0 it does not", {1, 1}, {{4, 1}}, {{5, 0}}},
        {"a red laser: its switch", {4, 1}, {{1, 1}}, {}},
        {"a red laser on row 0: no switch turns it off", {5, 0}, {}, {{1, 1}}},
        {"a blue switch: the blue laser only", {7, 1}, {{2, 2}}, {}},
        {"a floor: nothing", {2, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // linked lists the cells joined to the one at c.at. unlinked lists those of the matching
        // colour that no link reaches.
        const MapOverlays::LaserLinks links = overlays.laserLinks(c.at);
        EXPECT_EQ(links.linked, c.linked);
        EXPECT_EQ(links.unlinked, c.unlinked);
    }
    overlays.laserAction()->setChecked(true);
    // The laser's colour is read with the overlay on but nothing hovered, so the change below
    // comes from hovering alone.
    const QColor laser = shown({4, 1});
    QTest::mouseMove(view, view->cellCentre({1, 1}));
    EXPECT_NE(shown({4, 1}), laser) << "hovering the switch marks its laser";
}

TEST_F(OverlaysTest, theSightOverTheWholeMapShowsOnlyWhatTheFigureSeesFromTheChosenCell)
{
    // A wall beside the figure hides the cell behind it.
    open(level(R"(
#######
#S#...#
#.....#
#######)"));
    // 15/5 lies far outside the sketch; 1/2 is the floor just below the start.
    const QColor farBefore = shown({15, 5});
    const QColor nearBefore = shown({1, 2});
    overlays.fogAction()->setChecked(true);
    EXPECT_EQ(overlays.sightOrigin(), (CellPosition{1, 1})) << "the start until a cell is chosen";
    // seenOverMap gives one flag per map cell, indexed by y * MapSize + x.
    std::vector<bool> seen = overlays.seenOverMap();
    auto sees = [&](int x, int y) { return bool(seen[std::size_t(y * MapSize + x)]); };
    EXPECT_TRUE(sees(2, 1)) << "the wall beside it";
    EXPECT_FALSE(sees(3, 1)) << "behind the wall";
    EXPECT_TRUE(sees(3, 3)) << "through the open diagonal";
    // At most 25 cells of the whole map are seen from 1/1.
    EXPECT_LE(std::count(seen.begin(), seen.end(), true), 25);
    EXPECT_LT(shown({15, 5}).lightness(), farBefore.lightness() * 7 / 10) << "far away: in the dark";
    EXPECT_EQ(shown({1, 2}), nearBefore) << "seen: as it is";

    // The sight origin moves from the start to a cell chosen in the cell's menu.
    chooseFromCellMenu({4, 2}, QStringLiteral("Sicht von hier über die ganze Karte"));
    EXPECT_EQ(overlays.sightOrigin(), (CellPosition{4, 2}));
    seen = overlays.seenOverMap();
    EXPECT_TRUE(sees(5, 1));
    EXPECT_FALSE(sees(1, 1));
}

TEST_F(OverlaysTest, playingFromACellWithChosenItemsStartsTheGameHoldingThem)
{
    // This sketch has a red laser at 4/1, a blue laser at 3/2 and the exit at 6/1.
    open(level(R"(
########
#S..|.E#
#..=...#
########)"));
    // The game is to start holding two bombs, the green key, and with the red lasers off.
    const auto answer = answerInventory(holding(2, true, laserBit(LaserColour::Red)));
    chooseFromCellMenu({2, 2}, QStringLiteral("Von hier spielen mit …"));
    // The game starts in its own window, so the test waits until that window exists and a level is
    // in play.
    ASSERT_TRUE(waitUntil([&] { return window.gameWindow() && window.gameWindow()->game().levelInPlay(); }));
    // The bomb count is waited for separately before the rest of the state is read.
    ASSERT_TRUE(waitUntil([&] { return window.gameWindow()->game().state().Bombs == 2; }));
    const Game& game = window.gameWindow()->game();
    EXPECT_EQ(game.state().PlayerX, 2);
    EXPECT_EQ(game.state().PlayerY, 2);
    EXPECT_TRUE(game.state().HasGreenKey);
    EXPECT_FALSE(game.state().HasRedKey);
    // Tiles.get takes the row first. (1, 4) is the red laser's cell at column 4, row 1, and (2, 3)
    // is the blue laser's.
    EXPECT_EQ(game.map().Tiles.get(1, 4), ClearedTile) << "the red laser is off";
    EXPECT_EQ(game.map().Tiles.get(2, 3), Tile::BlueLaserHorizontal) << "the blue one is not";
    window.gameWindow()->close();
}

// The three levels must be played in the order 1, 2, 10. The start columns 1, 3, 5 tell them
// apart.
TEST_F(OverlaysTest, playingAFolderStartsItsNextLevelAfterEachWinUntilTheLast)
{
    LevelFolder levels;
    levels.write("1 Anfang.lev", level("#####\n#S.E#\n#####"));
    levels.write("2 Mitte.lev", level("######\n#..SE#\n######"));
    levels.write("10 Ende.lev", level("#######\n#....SE\n#######"));
    window.show();
    window.levelSetPanel()->showFolder(levels.path());
    // The answerer stays alive for the whole run, so each level's time dialog and victory dialog
    // are answered as they come.
    ModalAnswerer answer([](QWidget* modal) { answerQuickly(modal); }); // level time, victory
    auto* button = window.levelSetPanel()->findChild<QPushButton*>(QStringLiteral("playFolder"));
    ASSERT_NE(button, nullptr);
    // The folder is played through its playFolder button, found by object name. The test stops if
    // the button is absent.
    button->click();

    const std::vector<int> startColumns{1, 3, 5};
    for (std::size_t i = 0; i < startColumns.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(waitUntil([&] {
            frmMain* game = window.gameWindow();
            return game && game->game().levelInPlay() && game->game().state().StartX == startColumns[i];
        }));
        frmMain* game = window.gameWindow();
        // The player steps right until the tile after the player's column in row 1 is the exit,
        // taking at most 8 steps. The extra key press below steps onto the exit.
        for (int step = 0; step < 8 && game->game().map().Tiles.get(1, game->game().state().PlayerX + 1) != Tile::Exit;
             ++step)
            QTest::keyClick(game->playArea(), Qt::Key_Right);
        QTest::keyClick(game->playArea(), Qt::Key_Right);
    }
    // This gives time for any next level to start before checking that none is in play.
    QTest::qWait(300);
    EXPECT_FALSE(window.gameWindow()->game().levelInPlay()) << "no level after the last";
    window.gameWindow()->close();
}

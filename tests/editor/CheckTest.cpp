// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsciiLevel.h"
#include "EditorCheck.h"
#include "EditorTestSupport.h"
#include "GermanWords.h"
#include "LevelDocument.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <utility>

using namespace virelda;
using namespace virelda::editor;

namespace {

LevelDesign drawn(const std::string& bytes)
{
    return levelDesign(parseLevelFile(bytes));
}

// One field of virelda-levelcheck's JSON line, as text.
std::string jsonField(const std::string& json, const std::string& name)
{
    const QRegularExpression pattern(QStringLiteral("\"%1\":([^,}]*)").arg(QString::fromStdString(name)));
    const auto match = pattern.match(QString::fromStdString(json));
    return match.hasMatch() ? match.captured(1).toStdString() : "(missing)";
}

} // namespace

// The editor runs the checker's search on the file it would save; for every shipped level
// it must come to what virelda-levelcheck says about the shipped file.
TEST(EditorCheck, agreesWithTheLevelCheckerOnEveryShippedLevel)
{
    const QStringList levels = test::shippedLevels();
    ASSERT_FALSE(levels.isEmpty());
    for (const QString& level : levels) {
        const std::string name = level.toStdString();
        QProcess checker;
        checker.start(QStringLiteral(VIRELDA_LEVELCHECK), {QStringLiteral("--json"), level});
        ASSERT_TRUE(checker.waitForFinished(60000)) << name;
        const std::string json = checker.readAllStandardOutput().trimmed().toStdString();
        ASSERT_FALSE(json.empty()) << name;

        LevelDocument document;
        QString error;
        ASSERT_TRUE(document.open(level, error)) << name;
        const EditorCheck result = checkDesign(document.design());

        EXPECT_EQ(jsonField(json, "fits"), result.verdict == Verdict::Fits ? "true" : "false") << name << " " << json;
        EXPECT_EQ(jsonField(json, "solvable"), result.check.solvable() ? "true" : "false") << name;
        EXPECT_EQ(jsonField(json, "presses"), std::to_string(result.check.search.solution.presses.size())) << name;
        EXPECT_EQ(jsonField(json, "level_seconds"), std::to_string(result.check.levelSeconds)) << name;
        EXPECT_NEAR(std::atof(jsonField(json, "estimated_seconds").c_str()), result.check.estimatedSeconds, 0.051)
            << name;
    }
}

TEST(EditorCheck, namesALevelWithoutStartOrExitAndDoesNotSearch)
{
    const EditorCheck noStart = checkDesign(drawn(test::asciiLevel(1, 0, "#####\n#..E#\n#####")));
    EXPECT_EQ(noStart.verdict, Verdict::NoStart);
    EXPECT_NE(noStart.headline.find("Kein Start"), std::string::npos);
    EXPECT_TRUE(noStart.route.empty());

    const EditorCheck noExit = checkDesign(drawn(test::asciiLevel(1, 0, "#####\n#S..#\n#####")));
    EXPECT_EQ(noExit.verdict, Verdict::NoExit);
    EXPECT_NE(noExit.headline.find("Kein Ausgang"), std::string::npos);
    EXPECT_EQ(noExit.check.search.statesExplored, 0u);
}

TEST(EditorCheck, givesTheVerdictTheTimeAgainstTheLevelTimeAndTheRoute)
{
    const char* corridor = "##############\n#S..........E#\n##############";
    const EditorCheck fits = checkDesign(drawn(test::asciiLevel(1, 0, corridor)));
    EXPECT_EQ(fits.verdict, Verdict::Fits);
    EXPECT_NE(fits.headline.find("Lösbar in der Levelzeit"), std::string::npos);
    // Start at column 2, row 2; eleven presses to the right, the last into the exit.
    ASSERT_EQ(fits.route.size(), 12u);
    EXPECT_EQ(fits.route.front(), (CellPosition{2, 2}));
    EXPECT_EQ(fits.route.back(), (CellPosition{12, 2})) << "the figure does not step onto the exit";
    ASSERT_GE(fits.details.size(), 2u);
    EXPECT_EQ(fits.details[0], "Schnellster Weg: 11 Tastendrücke, 0 Transporterfahrten, 0 Bomben.");
    EXPECT_EQ(fits.details[1], "Geschätzte Zeit: 0:04 (3,7 s bei 3 Tastendrücken je Sekunde), Levelzeit: 1:00 (60 s).");

    const EditorCheck tooSlow = checkDesign(drawn(test::asciiLevel(0, 3, corridor)));
    EXPECT_EQ(tooSlow.verdict, Verdict::TooSlow);
    EXPECT_FALSE(tooSlow.route.empty()) << "the way is shown even when it is too long";

    const EditorCheck bomb = checkDesign(drawn(test::asciiLevel(1, 0, "######\n#SoLE#\n######")));
    EXPECT_EQ(bomb.verdict, Verdict::Fits);
    EXPECT_EQ(bomb.bombsSet, (std::vector<CellPosition>{{3, 2}})) << "beside the light wall, after taking the bomb";

    const EditorCheck walledIn = checkDesign(drawn(test::asciiLevel(1, 0, "#######\n#S.#.E#\n#######")));
    EXPECT_EQ(walledIn.verdict, Verdict::Unwinnable);
    EXPECT_TRUE(walledIn.route.empty());
}

TEST(EditorCheck, followsTheRouteThroughATransporterAndWarnsOfOneIntoAWall)
{
    const LevelDesign design =
        drawn(test::asciiLevel(1, 0, "#####\n#S..#\n#####\n\n#####\n#..E#\n#####",
                               {test::record(4, 2, "WA.02.06"), test::record(8, 8, "WA.01.01")}));
    const EditorCheck result = checkDesign(design);
    EXPECT_EQ(result.verdict, Verdict::Fits);
    EXPECT_EQ(result.check.search.solution.transports, 1);
    // Onto the transporter, then carried to the other room.
    ASSERT_GE(result.route.size(), 3u);
    EXPECT_EQ(result.route[2], (CellPosition{2, 6}));
    bool warned = false;
    for (const std::string& line : result.details)
        warned = warned || line == "Der Transporter bei Spalte 8, Zeile 8 führt auf eine Wand (Spalte 1, Zeile 1).";
    EXPECT_TRUE(warned);
}

// An unwinnable level is told with the reason behind the verdict, and the cells the reason
// is about are the ones the map marks.
TEST(EditorCheck, saysWhyALevelCannotBeWonAndNamesTheCells)
{
    struct Case {
        const char* what;
        std::string level;
        std::string sentence; // the headline begins so
        std::vector<CellPosition> cells;
    };
    const std::vector<Case> cases = {
        {"the exit in a walled cell of its own",
         test::asciiLevel(1, 0, "#######\n#S..###\n#...#E#\n#...###\n#######"),
         "Nicht lösbar. Der Ausgang ist eingemauert: ",
         {{6, 2}, {5, 3}, {7, 3}, {6, 4}}},
        {"two light walls, one bomb",
         test::asciiLevel(1, 0, "#########\n#So.L.LE#\n#########"),
         "Nicht lösbar. Zu wenig Bomben: Jeder Weg zum Ausgang führt durch leichte Wände, die mindestens 2 Bomben "
         "brauchen, erreichbar ist aber nur 1.",
         {{5, 2}, {7, 2}}},
        {"the green key behind the green door",
         test::asciiLevel(1, 0, "#######\n#S.GgE#\n#######"),
         "Nicht lösbar. Der Weg zum Ausgang braucht grüne Schlüssel, aber sie liegen hinter Türen",
         {{4, 2}, {5, 2}}},
    };
    const auto byRow = [](std::vector<CellPosition> cells) {
        std::sort(cells.begin(), cells.end(), [](const CellPosition& a, const CellPosition& b) {
            return std::pair(a.y, a.x) < std::pair(b.y, b.x);
        });
        return cells;
    };
    for (const Case& c : cases) {
        const EditorCheck result = checkDesign(drawn(c.level));
        EXPECT_EQ(result.verdict, Verdict::Unwinnable) << c.what;
        EXPECT_EQ(result.headline.rfind(c.sentence, 0), 0u) << c.what << ": " << result.headline;
        EXPECT_EQ(byRow(result.reasonCells), c.cells) << c.what;
    }
}

// A check told to stop before its search began says so, with what it had proven, and looks
// for no traps; when the proven fewest presses already take longer than the level time,
// that is said too.
TEST(EditorCheck, aCancelledCheckSaysSoAndWhatItHadProven)
{
    const char* corridor = "##############\n#S..........E#\n##############";
    for (const int seconds : {60, 3}) {
        std::atomic<bool> cancel{true};
        levelcheck::CheckOptions options;
        options.limits.cancel = &cancel;
        const EditorCheck result = checkDesign(drawn(test::asciiLevel(seconds / 60, seconds % 60, corridor)), options);
        EXPECT_EQ(result.verdict, Verdict::Cancelled) << seconds;
        EXPECT_EQ(result.headline,
                  "Abgebrochen: Die Suche wurde nach 1 Zustand angehalten; nötig sind mindestens 11 Tastendrücke.")
            << seconds;
        EXPECT_TRUE(result.route.empty());
        bool noTraps = false, tooLong = false;
        for (const std::string& line : result.details) {
            noTraps = noTraps || line.find("Nach Sackgassen wurde nicht gesucht") != std::string::npos;
            tooLong = tooLong || line.find("In der Levelzeit ist das Level nicht zu schaffen") != std::string::npos;
        }
        EXPECT_TRUE(noTraps) << seconds;
        EXPECT_EQ(tooLong, seconds == 3) << "11 presses take 3,7 s at 3 a second";
    }
}

// A search that throws on its worker thread would end the editor: the check catches
// whatever breaks inside it and says so as its verdict.
TEST(EditorCheck, aFailureInsideTheCheckIsItsVerdictNotACrash)
{
    levelcheck::CheckOptions options;
    options.limits.progress = [](const levelcheck::SolveProgress&) { throw std::runtime_error("Testfehler"); };
    const char* corridor = "##############\n#S..........E#\n##############";
    const EditorCheck result = checkDesign(drawn(test::asciiLevel(1, 0, corridor)), options);
    EXPECT_EQ(result.verdict, Verdict::CheckFailed);
    EXPECT_EQ(result.headline, "Prüfung fehlgeschlagen: Interner Fehler (Testfehler).");
}

// A search that gives up names the budget that ran out, with its numbers written the German
// way, as the progress line writes them.
TEST(EditorCheck, aSearchThatGivesUpNamesTheBudgetThatRanOut)
{
    // An open room with bombs about, the exit in a ring of light walls in the far corner: more
    // than 20 states before the shortest win is certain.
    std::vector<std::string> rows(22, std::string(42, '.'));
    rows.front() = rows.back() = std::string(42, '#');
    for (std::string& row : rows)
        row.front() = row.back() = '#';
    rows[1][1] = 'S';
    for (int i = 0; i < 12; ++i)
        rows[std::size_t(3 + (i % 4) * 4)][std::size_t(3 + 3 * i)] = 'o';
    for (int y = 14; y <= 18; ++y)
        for (int x = 34; x <= 38; ++x)
            if (y == 14 || y == 18 || x == 34 || x == 38)
                rows[std::size_t(y)][std::size_t(x)] = 'L';
    rows[16][36] = 'E';
    std::string picture;
    for (const std::string& row : rows)
        picture += row + "\n";

    levelcheck::SolveLimits states, memory;
    states.maxStates = 20;
    memory.maxBytes = std::size_t(1) << 20;
    const std::pair<levelcheck::SolveLimits, std::string> cases[] = {
        {states, "Unbekannt: Die Suche hat ihre Grenze von 20 Zuständen erreicht"},
        {memory, "Unbekannt: Die Suche hat ihre Speichergrenze von 1 MB erreicht"},
    };
    for (const auto& [limits, start] : cases) {
        levelcheck::CheckOptions options;
        options.limits = limits;
        const EditorCheck result = checkDesign(drawn(test::asciiLevel(9, 0, picture)), options, false);
        EXPECT_EQ(result.verdict, Verdict::GaveUp) << start;
        EXPECT_EQ(result.headline.rfind(start, 0), 0u) << result.headline;
    }
    for (const auto& [n, text] : {std::pair<std::size_t, const char*>{0, "0"},
                                  {999, "999"},
                                  {1000, "1.000"},
                                  {4202311, "4.202.311"},
                                  {40000000, "40.000.000"}})
        EXPECT_EQ(germanCount(n), text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "AsciiLevel.h"
#include "EditorCheck.h"
#include "EditorTestSupport.h"
#include "LevelDocument.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>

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
    EXPECT_EQ(fits.details[0], "Kürzester Weg: 11 Tastendrücke, 0 Transporterfahrten, 0 Bomben.");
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

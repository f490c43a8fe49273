// SPDX-License-Identifier: GPL-3.0-or-later
// A newcomer meets no kind of object before a sign has said what it does.

#include "FirstSigns.h"
#include "AsciiLevel.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::levelcheck;
using virelda::test::asciiLevel;
using virelda::test::record;

namespace {

TEST(FirstSigns, everyWayToTheFirstObjectOfAKindPassesASignThatNamesIt)
{
    // The level records begin with these sign texts; record places one at a cell, so a case can
    // put a sign on the way or elsewhere.
    const std::string bombSign = "SI.Mit B legst du eine Bombe.";
    const std::string doorSign = "SI.Türen öffnen sich nur mit dem Schlüssel.";
    struct Case {
        const char* what;
        const char* picture;
        std::vector<std::string> extras;
        std::vector<std::string> expected; // a piece of each complaint, in the order of the kinds
    };
    // An empty expected list means the level is fair: each kind of object is reached only after
    // passing its sign, or the level has no objects.
    const std::vector<Case> cases = {
        {"the sign blocks the only way", "\n#####\n#S.o#\n#####", {record(3, 2, bombSign)}, {}},
        {"no object of any kind", "\n####\n#S.E#\n####", {}, {}},
        {"a way round the sign",
         "\n#####\n#S.o#\n#...#\n#####",
         {record(3, 2, bombSign)},
         {"Bomben und leichte Wände: (4, 2) ist ohne ein Schild dazu erreichbar"}},
        {"a way round the sign across darkness",
         "\n#####\n#S.o#\n#@@@#\n#####",
         {record(3, 2, bombSign)},
         {"Bomben und leichte Wände: (4, 2) ist ohne ein Schild dazu erreichbar"}},
        {"a light wall is of the bombs' kind",
         "\n#####\n#S.L#\n#...#\n#####",
         {record(3, 2, bombSign)},
         {"Bomben und leichte Wände: (4, 2)"}},
        {"through a door, whose sign is not the bombs'",
         "\n#######\n#S.G.o#\n##.####\n#######",
         {record(3, 2, doorSign), record(3, 3, bombSign)},
         {"Bomben und leichte Wände: (6, 2)"}},
        {"a transporter past the sign",
         "\n########\n#.S.#o.#\n########",
         {record(4, 2, bombSign), record(2, 2, "WA.07.02")},
         {"Bomben und leichte Wände: (6, 2)", "Kein Schild erklärt Transporter"}},
        {"a sign about something else",
         "\n#####\n#S.o#\n#####",
         {record(3, 2, doorSign)},
         {"Kein Schild erklärt Bomben und leichte Wände"}},
        {"no sign at all", "\n######\n#S.<.E#\n######", {}, {"Kein Schild erklärt Einbahnstraßen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One entry comes back for each kind of object that a newcomer can meet without first
        // passing a sign that names it.
        const std::vector<SignlessKind> unfair = kindsMetBeforeTheirSign(asciiLevel(2, 0, c.picture, c.extras));
        // When the counts differ, the first complaint is printed to show which kind was reported.
        ASSERT_EQ(unfair.size(), c.expected.size()) << (unfair.empty() ? "" : unfair.front().text);
        for (std::size_t i = 0; i < unfair.size(); ++i)
            EXPECT_NE(unfair[i].text.find(c.expected[i]), std::string::npos) << unfair[i].text;
    }
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelForm.h"

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;

namespace {

// Parses the bytes, derives the design from that parse, and hands all three to levelFormNotes, so
// each case below needs only the raw file bytes.
std::vector<std::string> notesOn(const std::string& bytes)
{
    const LevelFileContents contents = parseLevelFile(bytes);
    return levelFormNotes(bytes, contents, levelDesign(contents));
}

// Ends every note with a newline, so an empty list gives an empty string; the result serves both
// as the failure message and as the text searched for a case's phrase.
std::string joined(const std::vector<std::string>& notes)
{
    std::string all;
    for (const std::string& note : notes)
        all += note + "\n";
    return all;
}

// The baseline that every case below departs from: CR LF after every line including the last,
// two-digit numbers in each record, records in rising order, exactly one start record, and a sign
// text that is not UTF-8.
const std::string kGameForm =
    "SEC30\r\nMIN1\r\n01.01.B\r\n02.02.s\r\n03.02.WA.01.05\r\n04.02.SI.T\xFCr\r\n05.02.EX\r\n";

} // namespace

// Streaming the joined notes makes a failure show which note the game's own form drew.
TEST(LevelForm, aFileInTheGamesFormNeedsNoWord)
{
    EXPECT_TRUE(notesOn(kGameForm).empty()) << joined(notesOn(kGameForm));
}

TEST(LevelForm, eachWayAFileDiffersFromTheGamesFormIsNamed)
{
    const struct Case {
        const char* what;
        std::string bytes;
        // The case passes if this phrase appears anywhere in the joined notes, so it need not be a
        // whole note.
        const char* said; // part of one note
    } cases[] = {
        {"line feeds", "SEC30\nMIN1\n01.01.B\n02.02.s\n", "nur mit LF"},
        {"carriage returns", "SEC30\rMIN1\r01.01.B\r02.02.s\r", "nur mit CR"},
        {"no line end at the end", "SEC30\r\nMIN1\r\n01.01.B", "kein Zeilenende"},
        {"UTF-8", "SEC30\r\nMIN1\r\n04.02.SI.T\xC3\xBCr\r\n", "UTF-8"},
        {"lower-case token", "SEC30\r\nMIN1\r\n01.01.b2\r\n",
         "\xE2\x80\x9E"
         "b2\xE2\x80\x9C in Zeile 3"},
        {"upper-case start", "SEC30\r\nMIN1\r\n02.02.S\r\n", "\xE2\x80\x9ES\xE2\x80\x9C in Zeile 3"},
        {"two records on a cell", "SEC30\r\nMIN1\r\n01.01.B\r\n01.01.EX\r\n",
         "Spalte 1, Zeile 1 in den Zeilen 3 und 4"},
        {"unknown token", "SEC30\r\nMIN1\r\n01.01.B\r\n02.01.XY\r\n", "\xE2\x80\x9EXY\xE2\x80\x9C in Zeile 4"},
        {"outside the map", "SEC30\r\nMIN1\r\n-1.01.B\r\n", "außerhalb"},
        {"no level time", "SEC30\r\n", "Levelzeit"},
        {"two starts", "SEC30\r\nMIN1\r\n02.02.s\r\n03.03.s\r\n", "2 Starts"},
        {"a covered start", "SEC30\r\nMIN1\r\n02.02.s\r\n02.02.B\r\n", "überdeckt"},
        {"a sign too long", "SEC30\r\nMIN1\r\n04.02.SI." + std::string(101, 'a') + "\r\n", "länger als 100"},
        {"a sign with a comma", "SEC30\r\nMIN1\r\n04.02.SI.links, rechts\r\n", "Komma"},
        {"records out of order", "SEC30\r\nMIN1\r\n05.05.B\r\n01.01.B\r\n", "nicht Zeile für Zeile"},
        {"a sign the file cannot hold", "SEC30\r\nMIN1\r\n\"04.02.SI.a,b\"\r\n", "nicht halten kann"},
        {"numbers written otherwise", "SEC30\r\nMIN1\r\n1 .1 .B\r\n",
         "\xE2\x80\x9E"
         "1 .1 .B\xE2\x80\x9C wird zu "
         "\xE2\x80\x9E"
         "01.01.B\xE2\x80\x9C"},
    };
    // EXPECT rather than ASSERT lets every case run; the message names the case and shows all
    // notes it drew.
    for (const Case& c : cases) {
        const std::string notes = joined(notesOn(c.bytes));
        EXPECT_NE(notes.find(c.said), std::string::npos) << c.what << ":\n" << notes;
    }
}

// Only the first sign is expected back from cellsChangedByWriting: the text with umlauts survives
// writing, the other one does not.
TEST(LevelForm, signTextsThatTheFileCannotHoldAreFound)
{
    LevelDesign design;
    design.setObject(4, 2, LevelObject(Tile::Sign, 0, 0, "Smiley \xE2\x98\xBA"));
    design.setObject(5, 2, LevelObject(Tile::Sign, 0, 0, "Umlaute \xC3\xA4\xC3\xB6\xC3\xBC sind gut"));
    EXPECT_EQ(cellsChangedByWriting(design), (std::vector<CellPosition>{{4, 2}}));
}

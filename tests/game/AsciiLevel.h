// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small test levels drawn as text, in the legend of SketchLegend.h that the level maps use
// too, and written by the game's own level writer. Each character is one cell, the first one
// at column 1, row 1 unless another origin is given. Transporters and signs need more than a
// character: pass their records as extras ("06.02.WA.08.01", "04.05.SI.Stop!"); they are read
// as the game reads a level file, a later one on a cell winning, and written with the rest.

#include "LevelFile.h"
#include "LevelWriter.h"
#include "SketchLegend.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace virelda::test {

inline std::string twoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// One record of a level file, as the tests that need the bytes themselves write it.
inline std::string record(int x, int y, const std::string& token)
{
    return twoDigits(x) + "." + twoDigits(y) + "." + token;
}

// Any time a level file can hold, -9 to 99 minutes and seconds (two characters each); another
// one is a mistake in the test, never quietly cut to fit.
inline std::string asciiLevel(int minutes, int seconds, const std::string& picture,
                              const std::vector<std::string>& extras = {}, int originX = 1, int originY = 1)
{
    if (minutes < -9 || minutes > 99 || seconds < -9 || seconds > 99)
        throw std::invalid_argument("asciiLevel: a level file holds times of -9 to 99 minutes and seconds");
    LevelDesign design;
    design.minutes = std::int16_t(minutes);
    design.seconds = std::int16_t(seconds);
    std::istringstream lines(picture);
    std::string line;
    int y = originY;
    bool first = true;
    while (std::getline(lines, line)) {
        if (first && line.empty()) { // a raw string literal starts with a line break
            first = false;
            continue;
        }
        first = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int x = originX + int(i);
            if (line[i] == SketchStart) {
                design.start = CellPosition{x, y};
                design.setObject(x, y, LevelObject(Tile::Floor));
            } else if (const auto tile = sketchTile(line[i])) {
                design.setObject(x, y, LevelObject(*tile));
            }
        }
        ++y;
    }
    if (!extras.empty()) {
        std::string records = "SEC0\r\nMIN0\r\n"; // the first two lines of a file are its time
        for (const auto& extra : extras)
            records += extra + "\r\n";
        const LevelDesign more = levelDesign(parseLevelFile(records));
        for (int cy = 0; cy < LevelFileCells; ++cy)
            for (int cx = 0; cx < LevelFileCells; ++cx)
                if (more.object(cx, cy))
                    design.setObject(cx, cy, more.object(cx, cy));
        if (more.start)
            design.start = more.start;
    }
    return writeLevel(design);
}

} // namespace virelda::test

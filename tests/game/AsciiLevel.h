// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small test levels drawn as text, in the legend of SketchLegend.h that the level maps use
// too. Each character is one cell, the first one at column 1, row 1 unless another origin is
// given. Transporters and signs need more than a character: pass their records as extras.

#include "SketchLegend.h"

#include <sstream>
#include <string>
#include <vector>

namespace virelda::test {

inline std::string twoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

inline std::string record(int x, int y, const std::string& token)
{
    return twoDigits(x) + "." + twoDigits(y) + "." + token;
}

inline std::string asciiLevel(int minutes, int seconds, const std::string& picture,
                              const std::vector<std::string>& extras = {}, int originX = 1, int originY = 1)
{
    std::string bytes = "SEC" + std::to_string(seconds) + "\r\nMIN" + std::to_string(minutes) + "\r\n";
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
            if (line[i] == SketchStart)
                bytes += record(x, y, "S") + "\r\n";
            else if (const auto tile = sketchTile(line[i]))
                bytes += record(x, y, std::string(tileInfo(*tile).token)) + "\r\n";
        }
        ++y;
    }
    for (const auto& extra : extras)
        bytes += extra + "\r\n";
    return bytes;
}

} // namespace virelda::test

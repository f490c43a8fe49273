// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small test levels drawn as text. Each character is one cell, the first one at column 1,
// row 1 unless another origin is given; '.' and ' ' leave the random background.
//   # wall   L light wall   S start   E exit   o bomb   @ darkness
//   g r v keys   G R V doors   x red switch   X blue switch
//   | red laser vertical   - red laser horizontal   ! blue laser vertical   = blue laser horizontal
//   ^ one-way up   d one-way down   > one-way right   < one-way left
// Transporters and signs need more than a character: pass their records as extras.

#include <map>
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
    static const std::map<char, std::string> tokens = {
        {'#', "B"},  {'L', "B2"}, {'S', "S"},  {'E', "EX"}, {'o', "BO"}, {'@', "@"},  {'g', "GK"}, {'r', "RK"},
        {'v', "VK"}, {'G', "G"},  {'R', "R"},  {'V', "V"},  {'x', "L3"}, {'X', "L6"}, {'|', "L2"}, {'-', "L1"},
        {'!', "L5"}, {'=', "L4"}, {'^', "P1"}, {'d', "P2"}, {'>', "P4"}, {'<', "P3"},
    };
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
            const auto it = tokens.find(line[i]);
            if (it != tokens.end())
                bytes += record(originX + int(i), y, it->second) + "\r\n";
        }
        ++y;
    }
    for (const auto& extra : extras)
        bytes += extra + "\r\n";
    return bytes;
}

} // namespace virelda::test

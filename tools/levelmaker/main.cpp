// SPDX-License-Identifier: GPL-3.0-or-later
// virelda-levelmaker: writes the game's level files from the level maps.
//
//   virelda-levelmaker [--check] [--maps DIR] [--levels DIR] [NAME...]
//
// Each NAME.map in the maps folder (default: tools/levelmaker of the source tree) becomes
// NAME.lev in the levels folder (default: levels/), written as the game writes levels, and
// a line tells its time, start, extent and record count. Without names, every map is
// written. --check writes nothing and fails when a level file differs from its map.
// Exit status: 0 done, 1 a map has an error or (--check) a level differs, 2 bad usage.

#include "LevelSketch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace virelda;
using namespace virelda::levelmaker;

namespace {

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int usage()
{
    std::cerr << "usage: virelda-levelmaker [--check] [--maps DIR] [--levels DIR] [NAME...]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    fs::path maps = VIRELDA_SOURCE_DIR "/tools/levelmaker";
    fs::path levels = VIRELDA_SOURCE_DIR "/levels";
    bool check = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if ((arg == "--maps" || arg == "--levels") && i + 1 < argc)
            (arg == "--maps" ? maps : levels) = argv[++i];
        else if (arg.starts_with("-"))
            return usage();
        else
            names.push_back(arg);
    }
    if (names.empty()) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(maps, error))
            if (entry.path().extension() == ".map")
                names.push_back(entry.path().stem().string());
        if (error) {
            std::cerr << maps.string() << ": " << error.message() << '\n';
            return 2;
        }
        std::sort(names.begin(), names.end());
    }

    int status = 0;
    for (const std::string& name : names) {
        const fs::path mapPath = maps / (name + ".map");
        const auto text = readFile(mapPath);
        if (!text) {
            std::cerr << mapPath.string() << ": cannot be read\n";
            status = 1;
            continue;
        }
        const SketchResult sketch = readLevelSketch(*text);
        if (!sketch.design) {
            std::cerr << mapPath.string() << ": " << sketch.error << '\n';
            status = 1;
            continue;
        }
        const std::string bytes = writeLevel(*sketch.design);
        const fs::path levelPath = levels / (name + ".lev");
        if (check) {
            if (readFile(levelPath) != bytes) {
                std::cerr << levelPath.string() << " differs from " << mapPath.filename().string()
                          << ": run virelda-levelmaker\n";
                status = 1;
            }
            continue;
        }
        std::ofstream out(levelPath, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) {
            std::cerr << levelPath.string() << ": cannot be written\n";
            status = 1;
            continue;
        }
        std::cout << name << ": " << designSummary(*sketch.design) << '\n';
    }
    return status;
}

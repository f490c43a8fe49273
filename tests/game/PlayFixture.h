// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game driven by key presses on a level drawn in the test.

#include "AsciiLevel.h"
#include "LevelFixture.h"
#include "RecordingHost.h"

#include <utility>

namespace virelda::test {

// Play pairs a temporary folder with a test game. Each load writes its level under a new name
// (level0.lev, level1.lev, and so on), so files from earlier loads stay on disk.
struct Play {
    TempDir dir;
    TestGame t;
    int loads = 0;

    void load(const std::string& bytes)
    {
        t.game.LoadLevel(dir.file("level" + std::to_string(loads++) + ".lev", bytes));
        // The host's records are cleared after loading, so a test sees only what its key presses
        // caused.
        t.host.calls.clear();
        t.host.messages.clear();
    }
    void keys(const std::string& sequence)
    {
        // The letters U, D, L, R and B map to the arrows and B; any other character presses Space.
        for (char c : sequence)
            t.press(c == 'U'   ? Key::Up
                    : c == 'D' ? Key::Down
                    : c == 'L' ? Key::Left
                    : c == 'R' ? Key::Right
                    : c == 'B' ? Key::B
                               : Key::Space);
    }
    std::pair<int, int> at() const { return {t.game.state().PlayerX, t.game.state().PlayerY}; }
    // Tiles.get takes the row first, so the arguments are swapped here.
    TileCode tile(int x, int y) const { return t.game.map().Tiles.get(y, x); }
    GameState& state() { return t.game.state(); }
};

} // namespace virelda::test

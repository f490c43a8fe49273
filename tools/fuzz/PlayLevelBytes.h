// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One fuzz input: its bytes as a level file, then a few key presses and pauses taken from
// the end of the same bytes, then the same level loaded again while a bomb explodes.
// Returns an empty text when every check held, else what went wrong.

#include "HeadlessGame.h"
#include "LevelChecks.h"
#include "LevelText.h"
#include "NestingHost.h"

#include <optional>
#include <string>
#include <string_view>

namespace virelda::fuzz {

inline std::string checkParsed(const LevelFileContents& contents)
{
    if (contents.recordCount < contents.objects.size())
        return "fewer records counted than objects read\n";
    for (const LevelRecord& r : contents.objects) {
        if (!isTileCode(r.tile) || r.tile == Tile::Figure || isBlast(r.tile))
            return "record on line " + std::to_string(r.line) + " makes tile " + std::to_string(r.tile) + "\n";
        const std::u32string sign = fromUtf8(r.signText);
        if (sign.size() > std::size_t(SignTextLength) || toUtf8(sign) != r.signText)
            return "sign text on line " + std::to_string(r.line) + " is not at most 100 characters of UTF-8\n";
    }
    return {};
}

inline std::string playLevelBytes(std::string_view bytes)
{
    const checks::ExpectedLevel expected(bytes);
    if (std::string fault = checkParsed(expected.contents()); !fault.empty())
        return fault;

    HeadlessGame<NestingHost> g;
    GameState before = g.game.state();
    g.game.LoadLevelData(bytes);
    if (std::string fault = checks::freshLevel(g.game, g.host, expected, before); !fault.empty())
        return "after loading:\n" + fault;

    // Up to 64 steps, read backwards from the last byte.
    const std::size_t steps = std::min<std::size_t>(64, bytes.size());
    for (std::size_t i = 0; i < steps; ++i) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - 1 - i]);
        const bool ended = !g.game.levelInPlay();
        const bool isKey = (b & 15) < 11 || (b & 15) == 15;
        const int waitsBefore = g.host.waits;
        std::optional<checks::Snapshot> snapshot;
        if (ended && isKey)
            snapshot.emplace(g.game, g.host);
        switch (b & 15) {
        case 8:
            g.game.KeyDown(Key::B);
            break;
        case 9:
            g.game.KeyDown(Key::Space);
            break;
        case 10:
            g.game.KeyDown(b >> 4 | 0x40);
            break; // some other key
        case 11:
            g.run(0.5);
            break;
        case 12:
            g.run(2.0);
            break;
        case 13:
            g.run(10.0);
            break;
        case 14:
            g.run(60.0);
            break;
        case 15:
            g.game.KeyDown(b >> 4);
            break;
        default:
            g.game.KeyDown((b & 3) == 0 ? Key::Left : (b & 3) == 1 ? Key::Up : (b & 3) == 2 ? Key::Right : Key::Down);
        }
        if (snapshot && !(*snapshot == checks::Snapshot(g.game, g.host)))
            return "a key changed the game after the level had ended (step " + std::to_string(i) + ")\n";
        g.run(0.0);
        // Only an explosion writes blast codes: the whole map is searched after one.
        const bool exploded = g.host.waits != waitsBefore;
        if (std::string fault = checks::settled(g.game, g.host, exploded); !fault.empty())
            return "after step " + std::to_string(i) + ":\n" + fault;
    }

    // The same file again, opened while a bomb explodes.
    std::string nestedFault;
    bool loadedDuringExplosion = false;
    if (g.game.levelInPlay()) {
        g.game.state().Bombs = 1; // as if the figure had picked one up
        g.game.KeyDown(Key::B);
        g.host.duringNextWait = [&] {
            loadedDuringExplosion = g.game.explosionRunning();
            before = g.game.state();
            g.game.LoadLevelData(bytes);
            nestedFault = checks::freshLevel(g.game, g.host, expected, before);
        };
        g.run(0.5);
        g.host.duringNextWait = nullptr;
        if (!loadedDuringExplosion)
            return "the bomb did not explode\n";
    } else {
        before = g.game.state();
        g.game.LoadLevelData(bytes);
    }
    if (!nestedFault.empty())
        return "loading during an explosion:\n" + nestedFault;
    if (std::string fault = checks::freshLevel(g.game, g.host, expected, before); !fault.empty())
        return "after loading again:\n" + fault;
    return checks::settled(g.game, g.host, true);
}

} // namespace virelda::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Replay.h"

#include "Effects.h"
#include "HeadlessGame.h"

#include <memory>

namespace virelda::levelcheck {

ReplayResult replay(std::string_view levelBytes, const Solution& solution, double pace, const ReplayWatch& watch)
{
    ReplayResult result;
    auto play = std::make_unique<HeadlessGame<>>();
    // With no pace the level clock callback is cleared, so only the rules can end the level.
    if (pace <= 0)
        play->host.onLevelClock = nullptr;
    play->game.LoadLevelData(levelBytes);
    const double start = play->host.now;
    // The wait between presses in virtual seconds, e.g. pace 4 gives 0.25; pace 0 gives no wait.
    const double gap = pace > 0 ? 1.0 / pace : 0.0;
    if (watch)
        watch(0, play->game);

    for (std::size_t i = 0; i < solution.presses.size(); ++i) {
        if (!play->game.levelInPlay())
            break;
        const Press p = solution.presses[i];
        play->press(keyCode(p));
        // A bomb press runs the host through Timing::BombWait first, so the watch and the position
        // check see the state after the explosion.
        if (p == Press::Bomb)
            play->run(Timing::BombWait);
        if (watch)
            watch(i + 1, play->game);
        const bool last = i + 1 == solution.presses.size();
        if (play->host.victoryShown) {
            // Victory after the last press counts as a win; victory after an earlier press records
            // that press as the divergence.
            result.won = last;
            if (!last && result.divergedAt < 0)
                result.divergedAt = int(i);
            break;
        }
        const Position at{play->game.state().PlayerX, play->game.state().PlayerY};
        // Only the first mismatch is kept, and presses beyond the end of positions are not
        // checked.
        if (i < solution.positions.size() && !(at == solution.positions[i]) && result.divergedAt < 0) {
            result.divergedAt = int(i);
            result.expected = solution.positions[i];
            result.actual = at;
        }
        play->run(gap);
    }
    result.seconds = play->host.now - start;
    // The level stopped without the victory window, so the clock ended it.
    result.timeRanOut = !play->host.victoryShown && !play->game.levelInPlay();
    // A divergence anywhere cancels a win.
    if (result.divergedAt >= 0)
        result.won = false;
    return result;
}

} // namespace virelda::levelcheck

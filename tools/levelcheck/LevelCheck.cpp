// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelCheck.h"

#include "HeadlessGame.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace virelda::levelcheck {

double estimatedSeconds(const Solution& solution, double pace)
{
    return double(solution.presses.size()) / pace + SecondsPerTransport * solution.transports +
           SecondsPerBomb * solution.bombs;
}

LevelCheck checkLevelData(std::string_view bytes, const CheckOptions& options)
{
    LevelCheck check;
    check.loaded = true;

    // The game's own loader on a fresh game, exactly as a player starts the level.
    auto loaded = std::make_unique<HeadlessGame<>>();
    loaded->game.LoadLevelData(bytes);
    const GameState& state = loaded->game.state();
    check.levelSeconds = state.Minutes * 60 + state.Seconds;
    check.warnings = levelWarnings(parseLevelFile(bytes), loaded->game.map());

    const bool hasStart = std::none_of(check.warnings.begin(), check.warnings.end(),
                                       [](const LevelWarning& w) { return w.kind == WarningKind::NoStart; });
    SolveLimits limits = options.limits;
    if ((options.stopAtLevelTime || options.quickest) && options.pace > 0) {
        // A win fits when its presses alone take no longer than the level time.
        if (options.stopAtLevelTime)
            limits.maxPresses = std::max(0, int(std::floor(check.levelSeconds * options.pace + 1e-9)));
        // Against the clock the search weighs the waits of bombs and transporters too.
        limits.byTime = true;
        limits.pace = options.pace;
        limits.levelSeconds = check.levelSeconds;
        limits.cutAtLevelTime = options.stopAtLevelTime;
    }
    check.search = solve(loaded->game.map(), {state.PlayerX, state.PlayerY}, limits, hasStart);
    if (check.search.result != SolveResult::Solved)
        return check;
    check.estimatedSeconds = estimatedSeconds(check.search.solution, options.pace);
    check.rulesReplay = replay(bytes, check.search.solution, 0.0);
    if (check.rulesReplay.won)
        check.timedReplay = replay(bytes, check.search.solution, options.pace);
    return check;
}

LevelCheck checkLevelFile(const std::string& path, const CheckOptions& options)
{
    std::string bytes;
    std::string error;
    if (!readLevelFile(path, bytes, error)) {
        LevelCheck check;
        check.loadError = error;
        return check;
    }
    return checkLevelData(bytes, options);
}

} // namespace virelda::levelcheck

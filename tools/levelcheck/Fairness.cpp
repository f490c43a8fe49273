// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fairness.h"

#include "HeadlessGame.h"

#include <algorithm>
#include <memory>

namespace virelda::levelcheck {

// False for an empty list; true as soon as one soft-lock has no sign warning of it.
bool Fairness::anyUnsignedSoftLock() const
{
    for (const SoftLock& lock : softLocks.locks)
        if (!lock.signedWay)
            return true;
    return false;
}

// Each limit is the smaller of the fairness default and the checker's, so this search never goes
// past the check's bounds; a check time bound of 0 or less keeps the default time bound.
FairnessOptions fairnessOptions(const CheckOptions& check)
{
    FairnessOptions options;
    options.pace = check.pace;
    options.limits.maxStates = std::min(options.limits.maxStates, check.limits.maxStates);
    options.limits.maxBytes = std::min(options.limits.maxBytes, check.limits.maxBytes);
    if (check.limits.maxSeconds > 0)
        options.limits.maxSeconds = std::min(options.limits.maxSeconds, check.limits.maxSeconds);
    options.limits.cancel = check.limits.cancel;
    return options;
}

Fairness checkFairness(std::string_view levelBytes, const LevelCheck& check, const FairnessOptions& options)
{
    Fairness fairness;
    auto loaded = std::make_unique<HeadlessGame<>>();
    loaded->game.LoadLevelData(levelBytes);
    const GameState& state = loaded->game.state();
    // A level that cannot be won at all has no trap to fall into: every state is lost already.
    const bool lost =
        check.search.result == SolveResult::Unwinnable && check.search.reason.kind != ReasonKind::TooLittleTime;
    // Lost: the search is skipped and reported complete with no locks; an unwinnable verdict for
    // too little time is still searched.
    if (lost)
        fairness.softLocks.complete = true;
    else
        fairness.softLocks = findSoftLocks(loaded->game.map(), {state.PlayerX, state.PlayerY}, options.limits);
    if (check.solvable()) {
        FirstPlayOptions play;
        play.pace = options.pace;
        // The soft-locks found above go along, so the first player can keep out of signed traps
        // once it has read their signs.
        fairness.firstPlay = estimateFirstPlay(levelBytes, check.search.solution, play, fairness.softLocks.locks);
        fairness.firstPlayed = true;
    }
    return fairness;
}

Fairness checkFairnessFile(const std::string& path, const LevelCheck& check, const FairnessOptions& options)
{
    std::string bytes;
    std::string error;
    // An unloaded check or an unreadable file gives a default Fairness with no locks and
    // firstPlayed false; the read error is dropped.
    if (!check.loaded || !readLevelFile(path, bytes, error))
        return {};
    return checkFairness(bytes, check, options);
}

} // namespace virelda::levelcheck

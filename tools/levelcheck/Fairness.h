// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Is the level fair to someone who plays it for the first time? The traps it can be lost in
// while the clock still runs, and how long a first play through the fog takes.

#include "FirstPlay.h"
#include "LevelCheck.h"
#include "SoftLocks.h"

#include <string>
#include <string_view>

namespace virelda::levelcheck {

struct Fairness {
    SoftLockReport softLocks;
    bool firstPlayed = false; // only a level with a known win is played
    FirstPlay firstPlay;

    bool anyUnsignedSoftLock() const;
};

struct FairnessOptions {
    double pace = 3.0;
    SoftLockLimits limits;
};

FairnessOptions fairnessOptions(const CheckOptions& check);

// `check` is the checker's verdict on the same bytes; its route tells the first player which
// objects matter.
Fairness checkFairness(std::string_view levelBytes, const LevelCheck& check, const FairnessOptions& options = {});
// The same for a file; a file that cannot be read gives an empty answer.
Fairness checkFairnessFile(const std::string& path, const LevelCheck& check, const FairnessOptions& options = {});

} // namespace virelda::levelcheck

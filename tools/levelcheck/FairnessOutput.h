// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How virelda-levelcheck tells the soft-locks and the first play: as lines for a designer
// and as JSON fields for scripts.

#include "Fairness.h"
#include "JsonText.h"

#include <string>

namespace virelda::levelcheck {

// The fields to append to a file's JSON object, each with its leading comma:
// "first_play_seconds" (null when the level has no known win or the player got stuck),
// "first_play_presses", "soft_locks" and "soft_locks_complete".
std::string fairnessJson(const Fairness& fairness);

// Indented lines under the file's verdict; `showWay` adds the presses into each soft-lock.
std::string fairnessText(const Fairness& fairness, int levelSeconds, bool showWay);

} // namespace virelda::levelcheck

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How hard a level is, from 1 (a walk) to 10, read from the checker's own figures: how long
// the route is and how many objects it needs on the way, how much of a first play through
// the fog goes into dead ends, how little time is left to spare, and the traps a sign warns
// of. The weights are set so that the shipped levels rank in the order they are played.

#include "Fairness.h"
#include "LevelCheck.h"

#include <string>
#include <string_view>

namespace virelda::levelcheck {

struct DifficultyFigures {
    bool known = false;     // a win and a first play to the exit: otherwise no score
    int routePresses = 0;   // the checker's route
    int objectsOnRoute = 0; // keys, doors, bombs, switches, one-way tiles and trips it needs
    int firstPlayPresses = 0;
    double detour = 0;    // the first play's presses per press of the route: dead ends walked
    double tightness = 0; // the first play's seconds per second of level time
    int signedSoftLocks = 0;
    double score = 0; // 1 to 10, one decimal
};

// The score of the figures, as levelDifficulty sets it: for a figure changed afterwards.
double difficultyScore(const DifficultyFigures& figures);

// `bytes` are the level the check and the fairness were made on.
DifficultyFigures levelDifficulty(std::string_view bytes, const LevelCheck& check, const Fairness& fairness);

// "5.3 (route 140 presses, 4 objects, first play 2.6 times the route, 81 % of the time, 1 signed trap)"
std::string difficultyText(const DifficultyFigures& figures);

} // namespace virelda::levelcheck

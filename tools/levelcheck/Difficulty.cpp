// SPDX-License-Identifier: GPL-3.0-or-later
#include "Difficulty.h"

#include "HeadlessGame.h"
#include "KeyPress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

namespace virelda::levelcheck {

namespace {

// The objects a route makes use of: the ones the figure takes, opens, presses, crosses or
// travels by. Each cell counts once, however often the route comes by.
bool routeObject(TileCode tile)
{
    for (const DoorRule& rule : kDoorRules)
        if (tile == rule.door)
            return true;
    return pickUpOn(tile) != PickUp::None || isTransporter(tile) || switchColour(tile) != LaserColour::None ||
           isOneWay(tile);
}

int objectsOnRoute(std::string_view bytes, const Solution& route)
{
    auto loaded = std::make_unique<HeadlessGame<>>();
    loaded->game.LoadLevelData(bytes);
    const LevelMap& map = loaded->game.map();
    CellPosition at{loaded->game.state().PlayerX, loaded->game.state().PlayerY};
    std::set<std::pair<int, int>> used;
    for (std::size_t i = 0; i < route.presses.size() && i < route.positions.size(); ++i) {
        const CellPosition step = pressStep(route.presses[i]);
        const CellPosition target{at.x + step.x, at.y + step.y};
        if ((step.x != 0 || step.y != 0) && routeObject(map.Tiles.get(target.y, target.x)))
            used.insert({target.x, target.y});
        at = route.positions[i];
    }
    // A bomb set blows a light wall the route needs; the bombs themselves were taken above.
    return int(used.size()) + route.bombs;
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

} // namespace

// Each figure scaled to 0 (the first levels) .. 1 (the last ones), then weighed.
double difficultyScore(const DifficultyFigures& f)
{
    struct Part {
        double value;
        double weight;
    };
    const Part parts[] = {
        {clamp01((f.tightness - 0.3) / 0.65), 6.0},                                         // time to spare
        {clamp01(f.objectsOnRoute / 8.0), 3.0},                                             // objects in their order
        {clamp01(std::log(std::max(1, f.firstPlayPresses) / 120.0) / std::log(12.0)), 1.0}, // length of a first play
        {clamp01((f.detour - 1.0) / 5.0), 0.5},                                             // dead ends
        {clamp01(f.signedSoftLocks / 2.0), 0.5},                                            // traps a sign warns of
    };
    double sum = 0;
    double weights = 0;
    for (const Part& p : parts) {
        sum += p.value * p.weight;
        weights += p.weight;
    }
    // The last of the shipped levels reach the top of the scale.
    constexpr double Top = 0.92;
    return std::round((1.0 + 9.0 * std::min(1.0, sum / weights / Top)) * 10.0) / 10.0;
}

DifficultyFigures levelDifficulty(std::string_view bytes, const LevelCheck& check, const Fairness& fairness)
{
    DifficultyFigures f;
    if (!check.solvable() || !fairness.firstPlayed || !fairness.firstPlay.reachedExit || check.levelSeconds <= 0)
        return f;
    f.known = true;
    f.routePresses = int(check.search.solution.presses.size());
    f.objectsOnRoute = objectsOnRoute(bytes, check.search.solution);
    f.firstPlayPresses = fairness.firstPlay.presses;
    f.detour = double(f.firstPlayPresses) / double(std::max(1, f.routePresses));
    f.tightness = fairness.firstPlay.seconds / double(check.levelSeconds);
    for (const SoftLock& lock : fairness.softLocks.locks)
        f.signedSoftLocks += lock.signedWay ? 1 : 0;
    f.score = difficultyScore(f);
    return f;
}

std::string difficultyText(const DifficultyFigures& f)
{
    if (!f.known)
        return "unknown (no win, or the first play did not reach the exit)";
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "%.1f (route %d presses, %d objects on it, first play %d presses, %.1f times the route, %.0f %% "
                  "of the level time, %d signed soft-lock%s)",
                  f.score, f.routePresses, f.objectsOnRoute, f.firstPlayPresses, f.detour, f.tightness * 100.0,
                  f.signedSoftLocks, f.signedSoftLocks == 1 ? "" : "s");
    return buf;
}

} // namespace virelda::levelcheck

// SPDX-License-Identifier: GPL-3.0-or-later
// The level checker on a family of generated levels of the kind designers make and that
// defeat a plain search: open 99 x 99 maps with bombs and light walls; exits shut in by
// walls, behind light walls or several layers of them; key, door, laser and switch chains;
// chains of transporters; times too short; and what a designer draws in minutes: columns of
// light walls with many bombs, a map of light-wall rooms, an onion whose rings hold caged
// bombs. Each level is checked in a child process of its own, so that its peak memory is its
// own; one JSON object a line per level, with the search's figures and those of the whole
// check (the route, the soft-locks and the first play, as virelda-levelcheck runs them):
//   virelda_bench_checker_stress [--write FOLDER] [--only PART]
// --write also saves the levels as files; --only (once or more) checks the levels whose name
// holds one of the PARTs.

#include "Fairness.h"
#include "LevelCheck.h"
#include "LevelWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace virelda;
using namespace virelda::levelcheck;

namespace {

// A level being drawn: one object per cell, the later one winning, written by the game's
// own level writer.
class Sketch {
public:
    explicit Sketch(int minutes, int seconds)
    {
        m_design.minutes = std::int16_t(minutes);
        m_design.seconds = std::int16_t(seconds);
        ring(1, 1, 99, 99, "B");
    }
    void put(int x, int y, const std::string& token)
    {
        if (token == "S") {
            m_design.start = CellPosition{x, y};
            m_design.setObject(x, y, LevelObject(Tile::Floor));
        } else if (const auto tile = tileForToken(token)) {
            m_design.setObject(x, y, LevelObject(*tile));
        }
    }
    void erase(int x, int y) { m_design.setObject(x, y, std::nullopt); }
    void ring(int x0, int y0, int x1, int y1, const std::string& token)
    {
        for (int x = x0; x <= x1; ++x)
            put(x, y0, token), put(x, y1, token);
        for (int y = y0; y <= y1; ++y)
            put(x0, y, token), put(x1, y, token);
    }
    void transporter(int x, int y, int toX, int toY)
    {
        m_design.setObject(x, y, LevelObject(Tile::Transporter, std::int16_t(toX), std::int16_t(toY)));
    }
    // Scatters tokens on cells that nothing else has taken, outside the square from `avoid`
    // to `avoid` + `size` on both axes.
    void scatter(std::mt19937& rng, const std::string& token, int count, int avoid = 0, int size = 0)
    {
        while (count > 0) {
            const int x = 3 + int(rng() % 95), y = 3 + int(rng() % 95);
            const bool inside = x >= avoid && x <= avoid + size && y >= avoid && y <= avoid + size;
            if (taken(x, y) || inside)
                continue;
            put(x, y, token);
            --count;
        }
    }
    // The same within the rectangle from (x0, y0) to (x1, y1).
    void scatterIn(std::mt19937& rng, const std::string& token, int count, int x0, int y0, int x1, int y1)
    {
        while (count > 0) {
            const int x = x0 + int(rng() % unsigned(x1 - x0 + 1)), y = y0 + int(rng() % unsigned(y1 - y0 + 1));
            if (!taken(x, y))
                put(x, y, token), --count;
        }
    }
    bool taken(int x, int y) const { return m_design.object(x, y).has_value() || m_design.start == CellPosition{x, y}; }
    std::string bytes() const { return writeLevel(m_design); }

private:
    LevelDesign m_design;
};

struct StressLevel {
    std::string name;
    std::string bytes;
    const char* expected; // the verdict, known from how the level was built
};

constexpr const char* kFits = "fits";
constexpr const char* kLost = "cannot be won";

// Onion: k rings of light walls round the exit, `gap` free cells apart, so that one bomb
// opens at most one ring; k bombs outside the outer ring and up to k more anywhere, with
// lines of light walls for decoration that touch nothing. With one bomb too few in all, no
// win exists.
Sketch onion(int k, int gap, bool tooFew, unsigned seed)
{
    std::mt19937 rng(seed);
    Sketch s(5, 0);
    s.put(3, 3, "S"), s.put(50, 50, "EX");
    const int outer = 2 + (k - 1) * (gap + 1);
    for (int l = 0; l < k; ++l) {
        const int d = 2 + l * (gap + 1);
        s.ring(50 - d, 50 - d, 50 + d, 50 + d, "B2");
    }
    for (int i = 0; i < 9; ++i) {
        s.put(6 + i, 10 + i, "B2"), s.put(92 - i, 10 + i, "B2");
        s.put(6 + i, 90 - i, "B2"), s.put(92 - i, 90 - i, "B2");
    }
    if (tooFew) {
        s.scatter(rng, "BO", k - 1, 50 - outer - 1, 2 * outer + 2);
    } else {
        s.scatter(rng, "BO", k, 50 - outer - 1, 2 * outer + 2);
        for (int extra = int(rng() % unsigned(k + 1)); extra > 0;) {
            const int x = 50 - outer + int(rng() % unsigned(2 * outer)),
                      y = 50 - outer + int(rng() % unsigned(2 * outer));
            if (!s.taken(x, y))
                s.put(x, y, "BO"), --extra;
        }
    }
    return s;
}

// A perfect maze over the map (its cells on even columns and rows), some of its inner walls
// light walls and bombs in its dead ends. The maze alone leads from the start to the exit,
// and the level time is set by that way, so the level can be won in time; bombs only
// shorten it.
Sketch bombLabyrinth(int lightWalls, int bombs, unsigned seed)
{
    std::mt19937 rng(seed);
    constexpr int N = 49; // maze cells a side, at 2, 4, ..., 98
    std::vector<char> open(std::size_t(101) * 101, 0);
    auto at = [&](int x, int y) -> char& { return open[std::size_t(y) * 101 + std::size_t(x)]; };
    std::vector<std::pair<int, int>> stack{{2, 2}};
    at(2, 2) = 1;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<std::pair<int, int>> next;
        for (const auto& [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 2 && nx <= 2 * N && ny >= 2 && ny <= 2 * N && !at(nx, ny))
                next.emplace_back(nx, ny);
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const auto [nx, ny] = next[rng() % next.size()];
        at((x + nx) / 2, (y + ny) / 2) = 1, at(nx, ny) = 1;
        stack.emplace_back(nx, ny);
    }
    // The way through the maze, to set the level time by.
    std::vector<int> dist(open.size(), -1);
    std::vector<std::pair<int, int>> queue{{2, 2}};
    dist[2 * 101 + 2] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto [x, y] = queue[i];
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (at(nx, ny) && dist[std::size_t(ny) * 101 + std::size_t(nx)] < 0) {
                dist[std::size_t(ny) * 101 + std::size_t(nx)] = dist[std::size_t(y) * 101 + std::size_t(x)] + 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    const int way = dist[98 * 101 + 98];
    const int seconds = way / 3 + 60;
    Sketch s(seconds / 60, seconds % 60);
    std::vector<std::pair<int, int>> innerWalls, deadEnds;
    for (int y = 2; y <= 98; ++y)
        for (int x = 2; x <= 98; ++x) {
            if (!at(x, y)) {
                // Between two maze cells, across or down; the corners between four stay walls.
                if ((x % 2) != (y % 2))
                    innerWalls.emplace_back(x, y);
                s.put(x, y, "B");
            } else if (x % 2 == 0 && y % 2 == 0 && at(x - 1, y) + at(x + 1, y) + at(x, y - 1) + at(x, y + 1) == 1) {
                deadEnds.emplace_back(x, y);
            }
        }
    std::shuffle(innerWalls.begin(), innerWalls.end(), rng);
    for (int i = 0; i < lightWalls; ++i)
        s.put(innerWalls[std::size_t(i)].first, innerWalls[std::size_t(i)].second, "B2");
    std::shuffle(deadEnds.begin(), deadEnds.end(), rng);
    int placed = 0;
    for (const auto& [x, y] : deadEnds)
        if (placed < bombs && !(x == 2 && y == 2) && !(x == 98 && y == 98))
            s.put(x, y, "BO"), ++placed;
    s.put(2, 2, "S"), s.put(98, 98, "EX");
    return s;
}

// Light walls in random clusters over an open map, the exit in the middle of a solid square
// of them `radius` deep: every bomb clears one more layer at most, so a win takes `radius`
// bombs. A corridor from the start to the square holds that many (when the level has them)
// and no clusters; the other bombs lie anywhere.
Sketch lightWallField(int lightWalls, int bombs, int radius, unsigned seed)
{
    std::mt19937 rng(seed);
    Sketch s(9, 0);
    const int ex = 70, ey = 60;
    auto corridor = [&](int x, int y) { return (y == 3 && x <= ex) || (x == ex && y <= ey - radius - 1); };
    auto nearSquare = [&](int x, int y) { return std::abs(x - ex) <= radius + 1 && std::abs(y - ey) <= radius + 1; };
    int placed = 0;
    for (int y = ey - radius; y <= ey + radius; ++y)
        for (int x = ex - radius; x <= ex + radius; ++x)
            if (x != ex || y != ey)
                s.put(x, y, "B2"), ++placed;
    s.put(ex, ey, "EX"), s.put(3, 3, "S");
    const int onCorridor = std::min(bombs, radius);
    for (int i = 0; i < onCorridor; ++i)
        s.put(10 + 3 * i, 3, "BO");
    while (placed < lightWalls) {
        int x = 3 + int(rng() % 95), y = 3 + int(rng() % 95);
        for (int n = 5 + int(rng() % 30); n > 0 && placed < lightWalls; --n) {
            if (x >= 2 && x <= 98 && y >= 2 && y <= 98 && !s.taken(x, y) && !corridor(x, y) && !nearSquare(x, y) &&
                (x > 6 || y > 6))
                s.put(x, y, "B2"), ++placed;
            x += int(rng() % 3) - 1, y += int(rng() % 3) - 1;
        }
    }
    for (int left = bombs - onCorridor; left > 0;) {
        const int x = 3 + int(rng() % 95), y = 3 + int(rng() % 95);
        if (!s.taken(x, y) && !nearSquare(x, y))
            s.put(x, y, "BO"), --left;
    }
    return s;
}

// A designer's 40 x 30 level: columns of light walls from wall to wall, every third column,
// and many bombs between them, any of which does for any column.
Sketch lightWallColumns(int columns, int bombs, unsigned seed)
{
    std::mt19937 rng(seed);
    Sketch s(3, 0);
    s.ring(1, 1, 42, 32, "B");
    for (int i = 0; i < columns; ++i)
        for (int y = 2; y <= 31; ++y)
            s.put(5 + 3 * i, y, "B2");
    s.put(2, 2, "S"), s.put(41, 31, "EX");
    s.scatterIn(rng, "BO", bombs, 2, 2, 41, 31);
    return s;
}

// The whole map as rooms of 9 x 9 cells, their walls light walls, bombs scattered in them:
// one in each room of a staircase from the start's room to the exit's, so that the level
// can be won, the rest anywhere.
Sketch lightWallRooms(int bombs, int seconds, unsigned seed)
{
    std::mt19937 rng(seed);
    Sketch s(seconds / 60, seconds % 60);
    for (int line = 11; line <= 91; line += 10)
        for (int i = 2; i <= 98; ++i)
            s.put(line, i, "B2"), s.put(i, line, "B2");
    s.put(5, 5, "S"), s.put(96, 96, "EX");
    for (int step = 0; step < 16; ++step) {
        const int room = step / 2 + step % 2, other = step / 2;
        s.put(3 + 10 * room + int(rng() % 7), 3 + 10 * other + int(rng() % 7), "BO");
    }
    s.scatter(rng, "BO", bombs - 16);
    return s;
}

// An onion of `rings` light-wall rings round the exit, `free` bombs outside it and `caged`
// bombs each in a cage of light walls: a caged bomb costs the blast that frees it, so with
// fewer free bombs than rings no win exists however many cages there are.
Sketch cagedBombOnion(int rings, int free, int caged, unsigned seed)
{
    std::mt19937 rng(seed);
    Sketch s(9, 0);
    s.put(3, 3, "S"), s.put(70, 70, "EX");
    for (int l = 0; l < rings; ++l) {
        const int d = 2 + 3 * l;
        s.ring(70 - d, 70 - d, 70 + d, 70 + d, "B2");
    }
    for (int i = 0; i < caged; ++i) {
        const int cx = 8 + (i % 4) * 12, cy = 10 + (i / 4) * 12;
        s.ring(cx - 2, cy - 2, cx + 2, cy + 2, "B2");
        s.put(cx, cy, "BO");
    }
    s.scatterIn(rng, "BO", free, 3, 40, 40, 60);
    return s;
}

std::vector<StressLevel> family()
{
    std::vector<StressLevel> levels;
    auto add = [&](std::string name, const Sketch& s, const char* expected) {
        levels.push_back({std::move(name), s.bytes(), expected});
    };

    for (int seed = 1; seed <= 3; ++seed) {
        // Open map, bombs and light walls scattered, the exit in the open.
        std::mt19937 rng(seed);
        const int bombs = 4 + 4 * (seed - 1), lightWalls = 20 + 30 * (seed - 1);
        Sketch open(9, 0);
        open.put(3, 3, "S"), open.put(95, 95, "EX");
        open.scatter(rng, "BO", bombs), open.scatter(rng, "B2", lightWalls);
        add("open-" + std::to_string(bombs) + "-bombs-" + std::to_string(lightWalls) + "-light-walls", open, kFits);

        // The same with the exit walled in.
        Sketch walled = open;
        walled.ring(60 + seed, 60, 66 + seed, 66, "B");
        walled.put(63 + seed, 63, "EX");
        walled.erase(95, 95);
        add("exit-walled-in-" + std::to_string(seed), walled, kLost);

        // The exit inside one layer of light walls: winnable with a bomb fetched on the way.
        Sketch behind = open;
        behind.ring(70, 70, 80, 80, "B2");
        behind.put(75, 75, "EX"), behind.erase(95, 95);
        add("exit-behind-light-walls-" + std::to_string(seed), behind, kFits);

        // Several layers of light walls and fewer bombs than layers.
        Sketch layers(9, 0);
        layers.put(3, 3, "S");
        for (int l = 0; l < 3 + seed; ++l)
            layers.ring(60 - l, 60 - l, 70 + l, 70 + l, "B2");
        layers.put(65, 65, "EX");
        std::mt19937 few(seed + 10);
        layers.scatter(few, "BO", 2 + seed, 50, 30);
        layers.scatter(few, "B2", 40, 50, 30);
        add("exit-behind-" + std::to_string(3 + seed) + "-layers-" + std::to_string(2 + seed) + "-bombs", layers,
            kLost);

        // Layers of light walls and just enough bombs, scattered far apart: a win that
        // fetches every bomb.
        Sketch enough(9, 0);
        enough.put(3, 3, "S");
        for (int l = 0; l < 1 + seed; ++l)
            enough.ring(60 - l, 60 - l, 70 + l, 70 + l, "B2");
        enough.put(65, 65, "EX");
        std::mt19937 far(seed + 20);
        enough.scatter(far, "BO", 1 + seed + 2, 50, 30);
        enough.scatter(far, "B2", 30, 50, 30);
        add("exit-behind-" + std::to_string(1 + seed) + "-layers-" + std::to_string(3 + seed) + "-bombs", enough,
            kFits);
    }

    // Chains: the exit behind a green door, the green key behind a red door, the red key
    // behind blue lasers, the blue switch behind a violet door, its key in the open, and
    // red lasers with their switch across the map.
    auto chain = [](bool broken) {
        Sketch s(9, 0);
        s.put(50, 50, "S");
        s.ring(85, 85, 95, 95, "B"), s.put(90, 85, "G"), s.put(90, 90, "EX");
        s.ring(5, 85, 15, 95, "B"), s.put(10, 85, "R"), s.put(10, 90, "GK");
        s.ring(85, 5, 95, 15, "B"), s.put(90, 15, "L4"), s.put(90, 10, "RK");
        s.ring(5, 5, 15, 15, "B"), s.put(10, 15, "V"), s.put(10, 10, "L6");
        s.put(broken ? 11 : 30, broken ? 11 : 70, "VK");
        for (int x = 2; x <= 98; ++x)
            s.put(x, 40, x == 50 ? "L1" : "B");
        s.put(50, 45, "L3");
        std::mt19937 rng(broken ? 7 : 8);
        s.scatter(rng, "BO", 6), s.scatter(rng, "B2", 60);
        return s;
    };
    add("key-door-laser-switch-chain", chain(false), kFits);
    add("chain-with-key-behind-its-own-door", chain(true), kLost);

    // Transporters from walled cell to walled cell; the last leads into a shut-in exit room
    // or, in the winnable one, next to the exit.
    auto hops = [](bool shut) {
        Sketch s(9, 0);
        s.put(5, 5, "S");
        int x = 6, y = 5;
        for (int i = 0; i < 8; ++i) {
            const int cx = 12 + 10 * i, cy = 20 + 8 * (i % 3);
            s.ring(cx - 1, cy - 1, cx + 2, cy + 1, "B");
            s.transporter(x, y, cx, cy);
            x = cx + 1, y = cy;
        }
        s.ring(80, 80, 90, 90, "B");
        s.put(85, 85, "EX");
        s.transporter(x, y, shut ? 40 : 84, shut ? 90 : 85);
        std::mt19937 rng(9);
        s.scatter(rng, "BO", 8), s.scatter(rng, "B2", 50);
        return s;
    };
    add("transporter-chain", hops(false), kFits);
    add("transporter-chain-into-a-walled-exit", hops(true), kLost);

    // Times too short: plainly, and only once the way round a wall is seen.
    Sketch plain(0, 20);
    plain.put(3, 3, "S"), plain.put(95, 95, "EX");
    add("time-plainly-too-short", plain, kLost);
    Sketch detour(0, 25);
    detour.put(3, 50, "S"), detour.put(12, 50, "EX");
    for (int y = 2; y <= 97; ++y)
        detour.put(8, y, "B");
    detour.put(8, 50, "G"), detour.put(3, 98, "GK");
    add("time-too-short-for-the-detour", detour, kLost);

    for (const auto& [k, gap] : {std::pair{3, 2}, {4, 3}, {5, 4}, {7, 3}})
        add("onion-" + std::to_string(k) + "-rings-" + std::to_string(gap) + "-apart",
            onion(k, gap, false, unsigned(k)), kFits);
    add("onion-5-rings-one-bomb-too-few", onion(5, 2, true, 5), kLost);
    for (const auto& [lightWalls, bombs] : {std::pair{100, 10}, {200, 15}, {300, 20}})
        add("bomb-labyrinth-" + std::to_string(lightWalls) + "-light-walls-" + std::to_string(bombs) + "-bombs",
            bombLabyrinth(lightWalls, bombs, unsigned(lightWalls)), kFits);
    add("light-wall-field-400-exit-3-deep", lightWallField(400, 10, 3, 1), kFits);
    add("light-wall-field-600-exit-6-deep", lightWallField(600, 15, 6, 2), kFits);
    add("light-wall-field-800-exit-11-deep-10-bombs", lightWallField(800, 10, 11, 3), kLost);
    for (unsigned seed = 1; seed <= 3; ++seed)
        add("light-wall-columns-12-bombs-36-" + std::to_string(seed), lightWallColumns(12, 36, seed), kFits);
    add("light-wall-rooms-50-bombs", lightWallRooms(50, 129, 1), kFits);
    add("caged-bomb-onion-5-rings-4-free-8-caged", cagedBombOnion(5, 4, 8, 1), kLost);
    return levels;
}

struct Measured {
    double seconds = 0;
    double checkSeconds = 0; // the whole check: the route, the soft-locks and the first play
    double routeSeconds = 0; // the route's time at the pace, and the least any win takes, proven
    double leastSeconds = 0;
    bool softLocksComplete = true;
    double decidedSeconds = 0; // until the verdict was known; the shortest may take longer
    bool shortest = true;
    double statesPerSecond = 0;
    std::size_t states = 0;
    long peakKb = 0;
    char verdict[48] = {};
    char reason[24] = {};
};

const char* reasonName(ReasonKind kind)
{
    static const char* const kNames[] = {"none",          "no-start",      "no-exit",         "exit-shut-in",
                                         "start-shut-in", "key",           "no-key",          "switch",
                                         "no-switch",     "too-few-bombs", "too-little-time", "no-route",
                                         "state-budget",  "time-budget",   "memory-budget",   "cancelled"};
    return kNames[int(kind)];
}

Measured measure(const StressLevel& level)
{
    CheckOptions options;
    options.stopAtLevelTime = true; // as virelda-levelcheck checks
    options.limits.maxSeconds = 10; // the budget: a level not decided by then counts as a miss
    const auto t0 = std::chrono::steady_clock::now();
    const LevelCheck c = checkLevelData(level.bytes, options);
    Measured m;
    m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    m.states = c.search.statesExplored;
    m.decidedSeconds = c.search.decidedSeconds;
    m.shortest = c.search.result != SolveResult::Solved || c.search.shortest;
    m.statesPerSecond = c.search.seconds > 0 ? double(m.states) / c.search.seconds : 0;
    m.routeSeconds = c.search.result == SolveResult::Solved ? c.estimatedSeconds : 0;
    m.leastSeconds = c.search.leastSeconds;
    const Fairness f = checkFairness(level.bytes, c, fairnessOptions(options));
    m.softLocksComplete = f.softLocks.complete;
    m.checkSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    m.peakKb = usage.ru_maxrss;
    const char* verdict = c.unknown()                              ? "unknown"
                          : c.search.result == SolveResult::Solved ? (c.fits() ? "fits" : "too slow")
                                                                   : "cannot be won";
    std::snprintf(m.verdict, sizeof m.verdict, "%s", verdict);
    std::snprintf(m.reason, sizeof m.reason, "%s", reasonName(c.search.reason.kind));
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<StressLevel> levels = family();
    std::vector<std::string> only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--write")
            for (const StressLevel& l : levels)
                std::ofstream(std::string(argv[i + 1]) + "/" + l.name + ".lev", std::ios::binary) << l.bytes;
        else if (std::string(argv[i]) == "--only")
            only.push_back(argv[i + 1]);
    }
    for (const StressLevel& level : levels) {
        if (!only.empty() && std::none_of(only.begin(), only.end(), [&](const std::string& part) {
                return level.name.find(part) != std::string::npos;
            }))
            continue;
        int pipe[2];
        if (::pipe(pipe) != 0)
            return 2;
        const pid_t child = ::fork();
        if (child == 0) {
            const Measured m = measure(level);
            const ssize_t written = ::write(pipe[1], &m, sizeof m);
            ::_exit(written == ssize_t(sizeof m) ? 0 : 1);
        }
        ::close(pipe[1]);
        Measured m;
        const bool got = child > 0 && ::read(pipe[0], &m, sizeof m) == ssize_t(sizeof m);
        ::close(pipe[0]);
        int status = 0;
        if (child > 0)
            ::waitpid(child, &status, 0);
        if (!got) {
            std::printf("{\"level\":\"%s\",\"verdict\":null,\"expected\":\"%s\"}\n", level.name.c_str(),
                        level.expected);
            continue;
        }
        std::printf("{\"level\":\"%s\",\"verdict\":\"%s\",\"expected\":\"%s\",\"reason\":\"%s\",\"seconds\":%.4f,"
                    "\"decided_seconds\":%.4f,\"shortest\":%s,\"states\":%zu,\"states_per_second\":%.0f,"
                    "\"route_seconds\":%.1f,\"least_seconds\":%.1f,\"gap_seconds\":%.1f,\"check_seconds\":%.4f,"
                    "\"soft_locks_complete\":%s,\"peak_mb\":%.1f}\n",
                    level.name.c_str(), m.verdict, level.expected, m.reason, m.seconds, m.decidedSeconds,
                    m.shortest ? "true" : "false", m.states, m.statesPerSecond, m.routeSeconds, m.leastSeconds,
                    m.routeSeconds > 0 ? m.routeSeconds - m.leastSeconds : 0.0, m.checkSeconds,
                    m.softLocksComplete ? "true" : "false", double(m.peakKb) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}

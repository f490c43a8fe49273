// SPDX-License-Identifier: GPL-3.0-or-later
// The level checker on a family of generated levels of the kind designers make and that
// defeat a plain search: open 99 x 99 maps with bombs and light walls; exits shut in by
// walls, behind light walls or several layers of them; key, door, laser and switch chains;
// chains of transporters; times too short. Each level is checked in a child process of its
// own, so that its peak memory is its own; one JSON object a line per level:
//   virelda_bench_checker_stress [--write FOLDER]   (--write also saves the levels as files)

#include "LevelCheck.h"

#include <chrono>
#include <cstdio>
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

// A level being drawn: one record per cell, the later one winning.
class Sketch {
public:
    explicit Sketch(int minutes, int seconds)
        : m_minutes(minutes)
        , m_seconds(seconds)
    {
        for (int i = 1; i <= 99; ++i) {
            put(i, 1, "B"), put(i, 99, "B");
            put(1, i, "B"), put(99, i, "B");
        }
    }
    void put(int x, int y, const std::string& token) { m_cells[y][x] = token; }
    void erase(int x, int y) { m_cells[y][x].clear(); }
    void ring(int x0, int y0, int x1, int y1, const std::string& token)
    {
        for (int x = x0; x <= x1; ++x)
            put(x, y0, token), put(x, y1, token);
        for (int y = y0; y <= y1; ++y)
            put(x0, y, token), put(x1, y, token);
    }
    void transporter(int x, int y, int toX, int toY)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "WA.%02d.%02d", toX, toY);
        put(x, y, buf);
    }
    // Scatters tokens on cells that nothing else has taken, outside the square from `avoid`
    // to `avoid` + `size` on both axes.
    void scatter(std::mt19937& rng, const std::string& token, int count, int avoid = 0, int size = 0)
    {
        while (count > 0) {
            const int x = 3 + int(rng() % 95), y = 3 + int(rng() % 95);
            const bool inside = x >= avoid && x <= avoid + size && y >= avoid && y <= avoid + size;
            if (!m_cells[y][x].empty() || inside)
                continue;
            put(x, y, token);
            --count;
        }
    }
    bool taken(int x, int y) const { return !m_cells[y][x].empty(); }
    std::string bytes() const
    {
        std::string out = "SEC" + std::to_string(m_seconds) + "\r\nMIN" + std::to_string(m_minutes) + "\r\n";
        char buf[16];
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (m_cells[y][x].empty())
                    continue;
                std::snprintf(buf, sizeof buf, "%02d.%02d.", x, y);
                out += buf + m_cells[y][x] + "\r\n";
            }
        }
        return out;
    }

private:
    int m_minutes, m_seconds;
    std::string m_cells[100][100];
};

struct StressLevel {
    std::string name;
    std::string bytes;
};

std::vector<StressLevel> family()
{
    std::vector<StressLevel> levels;
    auto add = [&](std::string name, const Sketch& s) { levels.push_back({std::move(name), s.bytes()}); };

    for (int seed = 1; seed <= 3; ++seed) {
        // Open map, bombs and light walls scattered, the exit in the open.
        std::mt19937 rng(seed);
        const int bombs = 4 + 4 * (seed - 1), lightWalls = 20 + 30 * (seed - 1);
        Sketch open(9, 0);
        open.put(3, 3, "S"), open.put(95, 95, "EX");
        open.scatter(rng, "BO", bombs), open.scatter(rng, "B2", lightWalls);
        add("open-" + std::to_string(bombs) + "-bombs-" + std::to_string(lightWalls) + "-light-walls", open);

        // The same with the exit walled in.
        Sketch walled = open;
        walled.ring(60 + seed, 60, 66 + seed, 66, "B");
        walled.put(63 + seed, 63, "EX");
        walled.erase(95, 95);
        add("exit-walled-in-" + std::to_string(seed), walled);

        // The exit inside one layer of light walls: winnable with a bomb fetched on the way.
        Sketch behind = open;
        behind.ring(70, 70, 80, 80, "B2");
        behind.put(75, 75, "EX"), behind.erase(95, 95);
        add("exit-behind-light-walls-" + std::to_string(seed), behind);

        // Several layers of light walls and fewer bombs than layers.
        Sketch layers(9, 0);
        layers.put(3, 3, "S");
        for (int l = 0; l < 3 + seed; ++l)
            layers.ring(60 - l, 60 - l, 70 + l, 70 + l, "B2");
        layers.put(65, 65, "EX");
        std::mt19937 few(seed + 10);
        layers.scatter(few, "BO", 2 + seed, 50, 30);
        layers.scatter(few, "B2", 40, 50, 30);
        add("exit-behind-" + std::to_string(3 + seed) + "-layers-" + std::to_string(2 + seed) + "-bombs", layers);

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
        add("exit-behind-" + std::to_string(1 + seed) + "-layers-" + std::to_string(3 + seed) + "-bombs", enough);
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
    add("key-door-laser-switch-chain", chain(false));
    add("chain-with-key-behind-its-own-door", chain(true));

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
    add("transporter-chain", hops(false));
    add("transporter-chain-into-a-walled-exit", hops(true));

    // Times too short: plainly, and only once the way round a wall is seen.
    Sketch plain(0, 20);
    plain.put(3, 3, "S"), plain.put(95, 95, "EX");
    add("time-plainly-too-short", plain);
    Sketch detour(0, 25);
    detour.put(3, 50, "S"), detour.put(12, 50, "EX");
    for (int y = 2; y <= 97; ++y)
        detour.put(8, y, "B");
    detour.put(8, 50, "G"), detour.put(3, 98, "GK");
    add("time-too-short-for-the-detour", detour);
    return levels;
}

struct Measured {
    double seconds = 0;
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
                                         "state-budget",  "time-budget",   "cancelled"};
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
    m.statesPerSecond = c.search.seconds > 0 ? double(m.states) / c.search.seconds : 0;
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
    if (argc == 3 && std::string(argv[1]) == "--write") {
        for (const StressLevel& l : levels)
            std::ofstream(std::string(argv[2]) + "/" + l.name + ".lev", std::ios::binary) << l.bytes;
    }
    for (const StressLevel& level : levels) {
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
            std::printf("{\"level\":\"%s\",\"verdict\":null}\n", level.name.c_str());
            continue;
        }
        std::printf("{\"level\":\"%s\",\"verdict\":\"%s\",\"reason\":\"%s\",\"seconds\":%.4f,\"states\":%zu,"
                    "\"states_per_second\":%.0f,\"peak_mb\":%.1f}\n",
                    level.name.c_str(), m.verdict, m.reason, m.seconds, m.states, m.statesPerSecond,
                    double(m.peakKb) / 1024.0);
        std::fflush(stdout);
    }
    return 0;
}

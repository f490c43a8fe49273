// SPDX-License-Identifier: GPL-3.0-or-later
// The soak run: every shipped level, played with random keys and random pauses on a headless
// game, with levels loaded now and then, also from inside an explosion, a sign and the game
// over box. After every press it checks what must always hold; a broken check stops the run
// with the seed and the press, so that the run can be repeated exactly.
//
//   virelda_soak [--presses N] [--seed S] [--no-timing] <level folder or files>...

#include "HeadlessGame.h"
#include "LevelChecks.h"
#include "NestingHost.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace virelda;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct LevelFile {
    std::string path;
    std::string bytes;
    checks::ExpectedLevel expected;
};

struct Counts {
    long presses = 0;
    long moves = 0;
    long bombsSet = 0;
    long explosions = 0;
    long signs = 0;
    long victories = 0;
    long gameOvers = 0;
    long loads = 0;
    long loadsDuringExplosion = 0;
    long loadsDuringSign = 0;
    long loadsDuringGameOver = 0;
    long clockRanOutDuringExplosion = 0;
    long clockRanOutDuringSign = 0;
    long failedLoads = 0;
    long lockedPresses = 0;
};

class Soak {
public:
    Soak(std::vector<LevelFile> levels, std::uint64_t seed)
        : m_levels(std::move(levels))
        , m_seed(seed)
        , m_rng(seed)
    {
        m_g.host.onMessageBox = [this](const std::string&, const std::string& title) { return box(title); };
        m_g.host.onBombTimer = [this] {
            ++m_counts.explosions;
            m_g.game.Explode();
        };
        m_g.host.onLevelClock = [this] {
            const bool wasInPlay = m_g.game.levelInPlay();
            m_g.game.ClockTick();
            if (wasInPlay && !m_g.game.levelInPlay() && m_g.game.explosionRunning())
                ++m_counts.clockRanOutDuringExplosion;
        };
    }

    bool run(long presses)
    {
        load(pickLevel(), "first load");
        while (m_fault.empty() && m_counts.presses < presses)
            step();
        if (!m_fault.empty()) {
            std::fprintf(stderr, "soak: %s\nsoak: at press %ld with --seed %llu\n", m_fault.c_str(), m_counts.presses,
                         static_cast<unsigned long long>(m_seed));
            return false;
        }
        return true;
    }

    const Counts& counts() const { return m_counts; }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    std::size_t pickLevel() { return std::size_t(below(int(m_levels.size()))); }

    void fail(const std::string& where, const std::string& fault)
    {
        if (m_fault.empty() && !fault.empty())
            m_fault = where + ":\n" + fault;
    }

    // Loads a level and checks that it is exactly its file.
    void load(std::size_t index, const char* where)
    {
        const LevelFile& level = m_levels[index];
        const GameState before = m_g.game.state();
        m_g.game.LoadLevel(level.path);
        ++m_counts.loads;
        fail(std::string(where) + ", " + level.path, checks::freshLevel(m_g.game, m_g.host, level.expected, before));
        m_lastLoad = {index, before, m_g.host.now};
        m_tries.assign(MapSize * MapSize, 0);
        m_lockedPressesLeft = -1;
    }

    MessageResult box(const std::string& title)
    {
        const bool sign = title == Text::SignTitle;
        if (!sign && title != Text::GameOverTitle)
            return MessageResult::Ok; // the failure box of a file that cannot be read
        ++(sign ? m_counts.signs : m_counts.gameOvers);
        if (chance(0.15)) {
            ++(sign ? m_counts.loadsDuringSign : m_counts.loadsDuringGameOver);
            load(pickLevel(), sign ? "load while a sign is open" : "load while the game over box is open");
            m_nestedLoad = true;
        } else if (sign && chance(0.5)) {
            // The player takes a while to read; the clock goes on meanwhile.
            const bool wasInPlay = m_g.game.levelInPlay();
            m_g.host.serveEvents(std::uniform_real_distribution<double>(0, 6)(m_rng));
            if (wasInPlay && !m_g.game.levelInPlay())
                ++m_counts.clockRanOutDuringSign;
        }
        return MessageResult::Ok;
    }

    int randomKey()
    {
        // A bomb in the last seconds of a level, so that the time runs out while it explodes.
        const GameState& s = m_g.game.state();
        if (s.Bombs > 0 && s.Minutes == 0 && s.Seconds <= 3 && chance(0.5))
            return Key::B;
        const int r = below(100);
        if (r < 76)
            return chance(0.7) ? exploringArrow() : Key::Left + below(4);
        if (r < 86)
            return Key::B;
        if (r < 92)
            return Key::Space;
        return below(256); // anything else the keyboard can send
    }

    void press()
    {
        const int key = randomKey();
        const bool ended = !m_g.game.levelInPlay();
        if (key == Key::B && !ended && m_g.game.state().Bombs > 0) {
            ++m_counts.bombsSet;
            if (chance(0.2))
                armLoadDuringExplosion(below(4));
        }
        const GameState before = m_g.game.state();
        std::optional<checks::Snapshot> snapshot;
        if (ended)
            snapshot.emplace(m_g.game, m_g.host);
        m_g.game.KeyDown(key);
        ++m_counts.presses;
        if (snapshot) {
            ++m_counts.lockedPresses;
            if (!(*snapshot == checks::Snapshot(m_g.game, m_g.host)))
                fail("key " + std::to_string(key), "a key changed the game after the level had ended");
        } else if (before.PlayerX != m_g.game.state().PlayerX || before.PlayerY != m_g.game.state().PlayerY) {
            ++m_counts.moves;
        }
        if (m_g.game.state().Bombs < 0)
            fail("key " + std::to_string(key), "bomb count below zero");
        if (!m_g.host.victoryShown)
            return;
        ++m_counts.victories;
        m_g.host.victoryShown = false;
    }

    // The arrow towards the neighbour tried least often on this level, so that the figure
    // gets around instead of dithering near the start.
    int exploringArrow()
    {
        static constexpr int steps[4][3] = {
            {Key::Left, -1, 0}, {Key::Up, 0, -1}, {Key::Right, 1, 0}, {Key::Down, 0, 1}};
        const GameState& s = m_g.game.state();
        int best = 0;
        int fewest = INT32_MAX;
        const int first = below(4); // ties go to a random direction
        for (int k = 0; k < 4; ++k) {
            const auto& step = steps[(first + k) % 4];
            const int x = s.PlayerX + step[1];
            const int y = s.PlayerY + step[2];
            const int tries = isInMap(y, x) ? m_tries[std::size_t(y * MapSize + x)] : INT32_MAX;
            if (tries < fewest)
                fewest = tries, best = (first + k) % 4;
        }
        const int x = s.PlayerX + steps[best][1];
        const int y = s.PlayerY + steps[best][2];
        if (isInMap(y, x))
            ++m_tries[std::size_t(y * MapSize + x)];
        return steps[best][0];
    }

    // A click on New game in one of the four waits of the next explosion.
    void armLoadDuringExplosion(int round)
    {
        m_g.host.duringNextWait = [this, round] {
            if (round > 0)
                return armLoadDuringExplosion(round - 1);
            if (!m_g.game.explosionRunning())
                return;
            ++m_counts.loadsDuringExplosion;
            load(pickLevel(), "load while an explosion waits");
            m_nestedLoad = true;
        };
    }

    void step()
    {
        m_nestedLoad = false;
        const long explosionsBefore = m_counts.explosions;

        if (!m_g.game.levelInPlay()) {
            // Won or lost: a few keys that must do nothing, then the next level.
            if (m_lockedPressesLeft < 0)
                m_lockedPressesLeft = below(8);
            if (m_lockedPressesLeft-- == 0)
                load(pickLevel(), "load after the level ended");
        } else if (chance(1.0 / 4000)) {
            load(pickLevel(), "load during play");
        } else if (chance(1.0 / 8000)) {
            failedLoad();
        }

        press();
        // Virtual time between presses: mostly quick keys, now and then a pause.
        const double pause = chance(0.02) ? std::uniform_real_distribution<double>(1, 8)(m_rng)
                                          : std::uniform_real_distribution<double>(0, 0.5)(m_rng);
        m_g.run(pause);

        const bool exploded = m_counts.explosions != explosionsBefore;
        fail("after press " + std::to_string(m_counts.presses),
             checks::settled(m_g.game, m_g.host, exploded || m_nestedLoad || m_counts.presses % 4096 == 0));
        // A level loaded from inside an event is still exactly its file when the outer
        // event has unwound, as long as no clock tick could have come since.
        if (m_nestedLoad && m_g.host.now >= m_lastLoad.at && m_g.host.now - m_lastLoad.at < 1.9) {
            const LevelFile& level = m_levels[m_lastLoad.index];
            fail("after a nested load of " + level.path,
                 checks::freshLevel(m_g.game, m_g.host, level.expected, m_lastLoad.before));
        }
    }

    // A file that cannot be read leaves the level being played as it was.
    void failedLoad()
    {
        ++m_counts.failedLoads;
        const checks::Snapshot before(m_g.game, m_g.host);
        const bool inPlay = m_g.game.levelInPlay();
        m_g.game.LoadLevel("/nonexistent/virelda-soak/missing.lev");
        if (!(before == checks::Snapshot(m_g.game, m_g.host)) || inPlay != m_g.game.levelInPlay())
            fail("loading a missing file", "the running level changed");
    }

    struct LastLoad {
        std::size_t index = 0;
        GameState before;
        double at = 0;
    };

    std::vector<LevelFile> m_levels;
    std::uint64_t m_seed;
    std::mt19937_64 m_rng;
    HeadlessGame<NestingHost> m_g;
    Counts m_counts;
    LastLoad m_lastLoad;
    std::vector<int> m_tries = std::vector<int>(MapSize * MapSize, 0);
    bool m_nestedLoad = false;
    int m_lockedPressesLeft = -1;
    std::string m_fault;
};

std::vector<LevelFile> readLevels(const std::vector<std::string>& args)
{
    std::vector<std::string> paths;
    for (const auto& arg : args) {
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.path().extension() == ".lev")
                    paths.push_back(entry.path().string());
        } else {
            paths.push_back(arg);
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<LevelFile> levels;
    for (const auto& path : paths) {
        std::string bytes, error;
        if (!readLevelFile(path, bytes, error)) {
            std::fprintf(stderr, "soak: %s: %s\n", path.c_str(), error.c_str());
            std::exit(2);
        }
        checks::ExpectedLevel expected(bytes);
        levels.push_back({path, std::move(bytes), std::move(expected)});
    }
    return levels;
}

// Large files through the real loader, timed: the game must stay responsive.
bool timeLargeFiles()
{
    char dirTemplate[] = "/tmp/virelda-soak-XXXXXX";
    if (!::mkdtemp(dirTemplate)) {
        std::perror("soak: mkdtemp");
        return false;
    }
    const std::string dir = dirTemplate;
    std::string records = "SEC0\r\nMIN5\r\n";
    for (int i = 0; i < 100000; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%02d.%02d.%s\r\n", 1 + i % 99, 1 + (i / 99) % 99, i % 7 ? "B" : "B2");
        records += line;
    }
    std::string commas = "SEC0\r\nMIN5\r\n";
    while (commas.size() + 2 <= MaxLevelFileSize)
        commas += "1,";
    struct Large {
        const char* name;
        std::string bytes;
        bool checkedUnderSanitizers;
    };
    // The largest file the game opens, one record every two bytes, is the slowest there is:
    // the sanitizers make it several times slower, so there it is only reported.
    const Large files[] = {
        {"100000 records", records, true},
        {"one line of 10 MB", "SEC0\r\nMIN5\r\n05.05.S" + std::string(10 * 1024 * 1024, 'x') + "\r\n", true},
        {"16 MiB of one-character records", commas, false},
    };
    bool ok = true;
    for (const auto& [name, bytes, checkedUnderSanitizers] : files) {
        const bool checked = checkedUnderSanitizers || !kSanitized;
        const std::string path = dir + "/large.lev";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::perror("soak: writing a large level");
            return false;
        }
        // The best of three, so that another program busy on the machine does not count.
        double seconds = 1e9;
        bool loaded = true;
        for (int run = 0; run < 3; ++run) {
            HeadlessGame<NestingHost> g;
            const auto start = std::chrono::steady_clock::now();
            g.game.LoadLevel(path);
            seconds =
                std::min(seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            loaded = loaded && g.game.levelInPlay();
        }
        std::printf("soak: %s (%zu bytes) loaded in %.3f s\n", name, bytes.size(), seconds);
        if (!loaded || (checked && seconds > 1.0)) {
            std::fprintf(stderr, "soak: %s %s\n", name, loaded ? "took longer than a second" : "did not load");
            ok = false;
        }
        std::filesystem::remove(path);
    }
    std::filesystem::remove(dir);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    long presses = 300000;
    std::uint64_t seed = 1;
    bool timing = true;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--presses" && i + 1 < argc)
            presses = std::atol(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--no-timing")
            timing = false;
        else
            args.push_back(a);
    }
    std::vector<LevelFile> levels = readLevels(args);
    if (levels.empty()) {
        std::fprintf(stderr, "usage: virelda_soak [--presses N] [--seed S] [--no-timing] <level folder or files>...\n");
        return 2;
    }

    if (timing && !timeLargeFiles())
        return 1;

    const std::size_t levelCount = levels.size();
    Soak soak(std::move(levels), seed);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = soak.run(presses);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Counts& c = soak.counts();
    std::printf("soak: %zu levels, seed %llu, %ld presses (%ld moves, %ld while locked) in %.1f s\n", levelCount,
                static_cast<unsigned long long>(seed), c.presses, c.moves, c.lockedPresses, seconds);
    std::printf("soak: %ld loads (%ld during an explosion, %ld during a sign, %ld during game over, %ld failed), "
                "%ld bombs set, %ld explosions, %ld signs, %ld won, %ld game over (%ld during an explosion, "
                "%ld during a sign)\n",
                c.loads, c.loadsDuringExplosion, c.loadsDuringSign, c.loadsDuringGameOver, c.failedLoads, c.bombsSet,
                c.explosions, c.signs, c.victories, c.gameOvers, c.clockRanOutDuringExplosion, c.clockRanOutDuringSign);
    return ok ? 0 : 1;
}

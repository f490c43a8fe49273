// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include "StateStore.h"

#include "BombBound.h"
#include "LevelProofs.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>

namespace virelda::levelcheck {

namespace {

constexpr std::uint32_t kNone = StateStore::kNone;
// Per position, how many of the latest states a new one is compared with for dominance.
constexpr std::size_t kDominanceWindow = 24;

class Search {
public:
    Search(const LevelMap& map, Position start, const SolveLimits& limits);
    SolveOutcome run(bool hasStart);

private:
    const Word* state(std::uint32_t index) const { return m_states.state(index); }
    // The presses still needed at least: moves on the relaxed map, and the bombs to set.
    int toWin(const Word* s)
    {
        const Position p = CompactLevel::position(s);
        if (!isInMap(p.y, p.x))
            return -1;
        const int moves = m_proofs.toWin(p, CompactLevel::keys(s), CompactLevel::lasersOff(s));
        const int bombs = moves < 0 ? -1 : m_bombs->bombsToWin(s);
        if (bombs < 0)
            return -1;
        // A figure short of bombs goes by way of one it has not taken yet.
        const int fetching = m_bombs->movesByWayOfABomb(s, bombs);
        return fetching < 0 ? -1 : std::max(moves, fetching) + bombs;
    }
    bool anyLightWallAround(const Word* s) const;
    bool dominates(const Word* a, const Word* b) const;
    bool dominated(const Word* s, std::uint32_t g) const;
    std::uint32_t add(const Word* s, std::size_t slot, std::uint32_t parent, Press via, std::uint32_t g);
    void push(std::uint32_t index, std::uint32_t f);
    Solution route(std::uint32_t last, Press winning) const;
    double elapsed() const;
    std::size_t bytesHeld() const;
    SolveOutcome finish(SolveOutcome outcome) const;

    CompactLevel m_level;
    SolveLimits m_limits;
    LevelProofs m_proofs;
    std::unique_ptr<BombBound> m_bombs;
    int m_words = 1;
    std::size_t m_maxStates = 0;
    Position m_start;
    std::chrono::steady_clock::time_point m_began = std::chrono::steady_clock::now();

    StateStore m_states;
    std::vector<std::uint32_t> m_parent;
    std::vector<Press> m_via;
    std::vector<std::uint32_t> m_g; // presses from the start
    std::vector<char> m_expanded;
    std::vector<std::vector<std::uint32_t>> m_open;   // by f = g + presses still needed, latest last
    std::vector<std::vector<std::uint32_t>> m_atCell; // per cell, the states standing there
};

Search::Search(const LevelMap& map, Position start, const SolveLimits& limits)
    : m_level(map)
    , m_limits(limits)
    , m_words(m_level.words())
    , m_start(start)
    , m_states(std::size_t(m_words))
{
    // Words of the state, parent, press, presses, flag, about two slots of the index, an
    // entry in the open list and one in its cell's list.
    const std::size_t perState = std::size_t(m_words) * 8 + 4 + 1 + 4 + 1 + 8 + 4 + 4;
    m_maxStates = std::min({limits.maxStates, limits.maxBytes / perState, std::size_t(kNone - 1)});
}

bool Search::anyLightWallAround(const Word* s) const
{
    for (const Position& c : blastCells(CompactLevel::position(s)))
        if (blastClears(m_level.tileAt(s, c.x, c.y)))
            return true;
    return false;
}

// Whatever b can still do, a can do with the same presses: it stands on the same cell, holds
// every key and has switched off every laser b has, has blown every light wall b has blown,
// and carries enough bombs to make up for the bombs b can still take and a cannot.
bool Search::dominates(const Word* a, const Word* b) const
{
    if (CompactLevel::position(a) != CompactLevel::position(b))
        return false;
    const unsigned keysA = CompactLevel::keys(a), keysB = CompactLevel::keys(b);
    const unsigned offA = CompactLevel::lasersOff(a), offB = CompactLevel::lasersOff(b);
    if ((keysB & ~keysA) || (offB & ~offA))
        return false;
    for (int i = 0; i < m_level.lightWords(); ++i) {
        const Word blownA = a[m_level.lightWord0() + i], blownB = b[m_level.lightWord0() + i];
        if (blownB & ~blownA)
            return false;
    }
    unsigned onlyA = 0;
    for (int i = 0; i < m_level.bombWords(); ++i)
        onlyA += unsigned(std::popcount(a[m_level.bombWord0() + i] & ~b[m_level.bombWord0() + i]));
    return CompactLevel::carried(a) >= CompactLevel::carried(b) + onlyA;
}

bool Search::dominated(const Word* s, std::uint32_t g) const
{
    const Position p = CompactLevel::position(s);
    const std::vector<std::uint32_t>& here = m_atCell[cellIndex(p.x, p.y)];
    const std::size_t from = here.size() > kDominanceWindow ? here.size() - kDominanceWindow : 0;
    for (std::size_t i = here.size(); i-- > from;)
        if (m_g[here[i]] <= g && dominates(state(here[i]), s))
            return true;
    return false;
}

std::uint32_t Search::add(const Word* s, std::size_t slot, std::uint32_t parent, Press via, std::uint32_t g)
{
    const std::uint32_t index = m_states.add(s, slot);
    m_parent.push_back(parent);
    m_via.push_back(via);
    m_g.push_back(g);
    m_expanded.push_back(0);
    const Position p = CompactLevel::position(s);
    m_atCell[cellIndex(p.x, p.y)].push_back(index);
    return index;
}

void Search::push(std::uint32_t index, std::uint32_t f)
{
    if (m_open.size() <= f)
        m_open.resize(std::size_t(f) + 1);
    m_open[f].push_back(index);
}

Solution Search::route(std::uint32_t last, Press winning) const
{
    std::vector<Press> presses{winning};
    for (std::uint32_t i = last; m_parent[i] != kNone; i = m_parent[i])
        presses.push_back(m_via[i]);
    std::reverse(presses.begin(), presses.end());

    Solution solution;
    solution.presses = presses;
    std::vector<Word> s = m_level.initialState(m_start);
    for (Press p : presses) {
        const CompactLevel::Step step = m_level.apply(s.data(), p);
        solution.transports += step.transported;
        solution.bombs += step.bombSet;
        solution.positions.push_back(CompactLevel::position(s.data()));
    }
    return solution;
}

double Search::elapsed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_began).count();
}

// What the search holds, as allocated: vectors grow by doubling, so sizes alone undercount.
std::size_t Search::bytesHeld() const
{
    std::size_t bytes = m_states.bytesHeld() + m_parent.capacity() * 4 + m_via.capacity() + m_g.capacity() * 4 +
                        m_expanded.capacity() + (m_bombs ? m_bombs->bytesHeld() : 0);
    for (const auto& list : m_open)
        bytes += list.capacity() * 4 + sizeof list;
    for (const auto& list : m_atCell)
        bytes += list.capacity() * 4 + sizeof list;
    return bytes;
}

SolveOutcome Search::finish(SolveOutcome outcome) const
{
    outcome.statesExplored = m_parent.size();
    outcome.seconds = elapsed();
    outcome.bytesHeld = bytesHeld();
    outcome.reason.states = outcome.statesExplored;
    outcome.reason.seconds = outcome.seconds;
    outcome.reason.bytes = outcome.bytesHeld;
    if (outcome.reason.kind == ReasonKind::StateBudget)
        outcome.reason.limit = double(m_limits.maxStates);
    else if (outcome.reason.kind == ReasonKind::TimeBudget)
        outcome.reason.limit = m_limits.maxSeconds;
    else if (outcome.reason.kind == ReasonKind::MemoryBudget)
        outcome.reason.limit = double(m_limits.maxBytes >> 20);
    if (outcome.reason.kind == ReasonKind::TooLittleTime) {
        outcome.reason.pace = m_limits.pace;
        outcome.reason.levelSeconds = m_limits.levelSeconds;
    }
    return outcome;
}

SolveOutcome Search::run(bool hasStart)
{
    SolveOutcome outcome;
    m_proofs = proveLevel(m_level, m_start, hasStart);
    if (m_proofs.proof.kind != ReasonKind::None) {
        outcome.result = SolveResult::Unwinnable;
        outcome.reason = m_proofs.proof;
        return finish(outcome);
    }
    outcome.fewestPresses = m_proofs.fewestPresses;
    m_bombs = std::make_unique<BombBound>(m_level, m_proofs.keysInReach, m_proofs.lasersOffInReach);
    const bool timed = m_limits.maxPresses >= 0;
    if (timed && m_proofs.fewestPresses > m_limits.maxPresses) {
        outcome.result = SolveResult::Unwinnable;
        outcome.reason.kind = ReasonKind::TooLittleTime;
        outcome.reason.needed = m_proofs.fewestPresses;
        return finish(outcome);
    }

    m_atCell.resize(std::size_t(MapSize) * MapSize);
    const std::vector<Word> start = m_level.initialState(m_start);
    const std::uint32_t first = add(start.data(), m_states.slotOf(start.data()), kNone, Press::Stay, 0);
    const int startToWin = toWin(start.data());
    if (startToWin < 0) {
        // The proofs count every bomb of the level; the bound only those the figure can
        // still fetch on its way, and with them no number of presses reaches the exit.
        outcome.result = SolveResult::Unwinnable;
        outcome.reason.kind = ReasonKind::NoRoute;
        return finish(outcome);
    }
    push(first, std::uint32_t(startToWin));

    std::vector<Word> next(static_cast<std::size_t>(m_words));
    // The fewest presses of a win that the time limit cut off, 0 when none was.
    std::uint32_t cutByTime = 0;
    std::size_t expansions = 0;
    for (std::uint32_t f = std::uint32_t(startToWin); f < m_open.size(); ++f) {
        outcome.fewestPresses = std::max(outcome.fewestPresses, int(f));
        // The latest state first: among equal bounds the search goes deep, towards the exit.
        while (!m_open[f].empty()) {
            const std::uint32_t index = m_open[f].back();
            m_open[f].pop_back();
            const std::uint32_t g = m_g[index];
            if (m_expanded[index] || g + std::uint32_t(toWin(state(index))) != f)
                continue; // reached again on a shorter way meanwhile
            m_expanded[index] = 1;

            // The first expansion too, so that a check cancelled before it began stops at once.
            if ((expansions++ & 0xFF) == 0) {
                const double seconds = elapsed();
                if (m_limits.progress && (expansions & 0xFFFF) == 1)
                    m_limits.progress({m_parent.size(), int(f), seconds});
                ReasonKind stop = ReasonKind::None;
                if (m_limits.cancel && m_limits.cancel->load())
                    stop = ReasonKind::Cancelled;
                else if (m_limits.maxSeconds > 0 && seconds > m_limits.maxSeconds)
                    stop = ReasonKind::TimeBudget;
                // Two thirds, so that the next doubling of the largest list still fits.
                else if ((expansions & 0xFFF) == 1 && bytesHeld() > m_limits.maxBytes / 3 * 2)
                    stop = ReasonKind::MemoryBudget;
                if (stop != ReasonKind::None) {
                    outcome.reason.kind = stop;
                    outcome.reason.needed = int(f);
                    return finish(outcome);
                }
            }

            for (Press press : kAllPresses) {
                std::copy(state(index), state(index) + m_words, next.begin());
                // A bomb that blows away no light wall only costs a bomb; the search never sets one.
                if (press == Press::Bomb && !anyLightWallAround(next.data()))
                    continue;
                const CompactLevel::Step step = m_level.apply(next.data(), press);
                if (step.won) {
                    // The bound is exact one press before the exit, so g + 1 = f, the fewest.
                    outcome.result = SolveResult::Solved;
                    outcome.solution = route(index, press);
                    outcome.fewestPresses = int(outcome.solution.presses.size());
                    return finish(outcome);
                }
                if (!step.changed)
                    continue;
                const int h = toWin(next.data());
                if (h < 0)
                    continue; // no way to the exit from there, whatever is opened
                const std::uint32_t g2 = g + 1, f2 = g2 + std::uint32_t(h);
                if (timed && f2 > std::uint32_t(m_limits.maxPresses)) {
                    cutByTime = cutByTime == 0 ? f2 : std::min(cutByTime, f2);
                    continue;
                }
                const std::size_t slot = m_states.slotOf(next.data());
                if (m_states.at(slot) != kNone) {
                    const std::uint32_t known = m_states.at(slot);
                    if (m_g[known] <= g2)
                        continue;
                    m_g[known] = g2, m_parent[known] = index, m_via[known] = press, m_expanded[known] = 0;
                    push(known, f2);
                    continue;
                }
                if (dominated(next.data(), g2))
                    continue;
                if (m_parent.size() >= m_maxStates) {
                    outcome.reason.kind =
                        m_maxStates >= m_limits.maxStates ? ReasonKind::StateBudget : ReasonKind::MemoryBudget;
                    outcome.reason.needed = int(f);
                    return finish(outcome);
                }
                push(add(next.data(), slot, index, press, g2), f2);
            }
        }
        std::vector<std::uint32_t>().swap(m_open[f]);
    }
    outcome.result = SolveResult::Unwinnable;
    if (cutByTime > 0) {
        outcome.reason.kind = ReasonKind::TooLittleTime;
        outcome.reason.needed = int(cutByTime);
        outcome.fewestPresses = int(cutByTime);
    } else {
        outcome.reason.kind = ReasonKind::NoRoute;
    }
    return finish(outcome);
}

} // namespace

SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits, bool hasStart)
{
    return Search(map, start, limits).run(hasStart);
}

} // namespace virelda::levelcheck

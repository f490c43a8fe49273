// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include <algorithm>
#include <cstdint>

namespace virelda::levelcheck {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;

class Search {
public:
    Search(const LevelMap& map, Position start, const SolveLimits& limits);
    SolveOutcome run();

private:
    bool anyLightWallAround(const Word* s) const;
    std::uint64_t hash(const Word* s) const;
    // The index of the state, inserting it when new; kNone when the search is full.
    std::uint32_t insert(const Word* s, std::uint32_t parent, Press via, bool& isNew);
    void grow();
    Solution replayAbstract(const std::vector<Press>& presses) const;

    CompactLevel m_level;
    int m_words = 1;
    std::size_t m_maxStates = 0;
    Position m_start;

    std::vector<Word> m_arena; // m_words words per state, in the order found
    std::vector<std::uint32_t> m_parent;
    std::vector<Press> m_via;
    std::vector<std::uint32_t> m_table; // open addressing; kNone for an empty slot
};

Search::Search(const LevelMap& map, Position start, const SolveLimits& limits)
    : m_level(map)
    , m_words(m_level.words())
    , m_start(start)
{
    // Words of the state, its parent and press, and about two slots of the index.
    const std::size_t perState = std::size_t(m_words) * 8 + 4 + 1 + 8;
    m_maxStates = std::min({limits.maxStates, limits.maxBytes / perState, std::size_t(kNone - 1)});
}

bool Search::anyLightWallAround(const Word* s) const
{
    const Position p = CompactLevel::position(s);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (m_level.tileAt(s, p.x + dx, p.y + dy) == Tile::LightWall)
                return true;
    return false;
}

std::uint64_t Search::hash(const std::uint64_t* s) const
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < m_words; ++i) {
        std::uint64_t z = s[i] + h;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        h = z ^ (z >> 31);
    }
    return h;
}

void Search::grow()
{
    std::vector<std::uint32_t> table(m_table.empty() ? 1024 : m_table.size() * 2, kNone);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t index = 0; index < m_parent.size(); ++index) {
        std::size_t slot = hash(&m_arena[std::size_t(index) * std::size_t(m_words)]) & mask;
        while (table[slot] != kNone)
            slot = (slot + 1) & mask;
        table[slot] = index;
    }
    m_table = std::move(table);
}

std::uint32_t Search::insert(const std::uint64_t* s, std::uint32_t parent, Press via, bool& isNew)
{
    isNew = false;
    if ((m_parent.size() + 1) * 2 > m_table.size())
        grow();
    const std::size_t mask = m_table.size() - 1;
    std::size_t slot = hash(s) & mask;
    while (m_table[slot] != kNone) {
        const std::uint32_t index = m_table[slot];
        if (std::equal(s, s + m_words, &m_arena[std::size_t(index) * std::size_t(m_words)]))
            return index;
        slot = (slot + 1) & mask;
    }
    if (m_parent.size() >= m_maxStates)
        return kNone;
    const auto index = std::uint32_t(m_parent.size());
    m_table[slot] = index;
    m_arena.insert(m_arena.end(), s, s + m_words);
    m_parent.push_back(parent);
    m_via.push_back(via);
    isNew = true;
    return index;
}

Solution Search::replayAbstract(const std::vector<Press>& presses) const
{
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

SolveOutcome Search::run()
{
    SolveOutcome outcome;
    if (!isInMap(m_start.y, m_start.x)) {
        outcome.result = SolveResult::Unwinnable; // the figure stands nowhere
        return outcome;
    }
    std::vector<Word> s = m_level.initialState(m_start);
    bool isNew = false;
    if (insert(s.data(), kNone, Press::Stay, isNew) == kNone)
        return outcome;

    std::vector<std::uint64_t> next(static_cast<std::size_t>(m_words));
    // States are stored in the order found, which is breadth-first order: the first win
    // found takes the fewest presses.
    for (std::uint32_t index = 0; index < m_parent.size(); ++index) {
        for (Press press : kAllPresses) {
            const std::uint64_t* current = &m_arena[std::size_t(index) * std::size_t(m_words)];
            std::copy(current, current + m_words, next.begin());
            // A bomb that blows away no light wall only costs a bomb; the search never sets one.
            if (press == Press::Bomb && !anyLightWallAround(next.data()))
                continue;
            const CompactLevel::Step step = m_level.apply(next.data(), press);
            if (step.won) {
                std::vector<Press> presses{press};
                for (std::uint32_t i = index; m_parent[i] != kNone; i = m_parent[i])
                    presses.push_back(m_via[i]);
                std::reverse(presses.begin(), presses.end());
                outcome.result = SolveResult::Solved;
                outcome.solution = replayAbstract(presses);
                outcome.statesExplored = m_parent.size();
                return outcome;
            }
            if (!step.changed)
                continue;
            if (insert(next.data(), index, press, isNew) == kNone) {
                // Past the cap a win found later might not be the shortest: stop here.
                outcome.statesExplored = m_parent.size();
                return outcome;
            }
        }
    }
    outcome.result = SolveResult::Unwinnable;
    outcome.statesExplored = m_parent.size();
    return outcome;
}

} // namespace

SolveOutcome solve(const LevelMap& map, Position start, const SolveLimits& limits)
{
    return Search(map, start, limits).run();
}

} // namespace virelda::levelcheck
